// Starting programs on Windows: CreateProcessW with a command line quoted
// for CommandLineToArgvW, and cmd.exe's start for the viewer.
#include <windows.h>

#include "platform/command_line.h"
#include "platform/platform.h"
#include "platform/utf16.h"

namespace brivon::platform {

namespace {

bool startCommandLine(const std::wstring& app, std::wstring cmdline) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(app.empty() ? nullptr : app.c_str(), cmdline.data(), nullptr, nullptr, FALSE,
                      CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
    return false;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

}  // namespace

bool startDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  return startCommandLine(L"", detail::wide(windowsCommandLine(argv)));
}

bool hasGraphicalSession() { return true; }

BrowserOpening openBrowser(const std::string& url) {
  return startDetached({"rundll32", "url.dll,FileProtocolHandler", url})
             ? BrowserOpening::Started
             : BrowserOpening::NotStarted;
}

void openURL(const std::string& target) {
  // cmd.exe parses its own command line: inside double quotes only '"' and
  // '%' still mean something, so the target is quoted and those two are
  // neutralised; "^" escapes do not work inside quotes, '%' is broken up by
  // a quote pair so no variable can expand.
  std::wstring t = detail::wide(target);
  std::wstring quoted = L"\"";
  for (wchar_t c : t) {
    if (c == L'"') continue;  // cannot stand in a Windows path or URL target
    if (c == L'%') {
      quoted += L"%\"\"";
      continue;
    }
    quoted += c;
  }
  quoted += L'"';
  std::wstring cmdline = L"cmd /d /c start \"\" " + quoted;
  startCommandLine(L"", cmdline);
}

}  // namespace brivon::platform
