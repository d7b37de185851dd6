// The console on Windows: UTF-8 code pages, arguments read as UTF-16, and
// a look at who started the program.
#include <io.h>
#include <windows.h>
// After windows.h, which they build on.
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <ctime>

#include "platform/console_output.h"
#include "platform/platform.h"
#include "platform/utf16.h"

namespace brivon::platform {

std::vector<std::string> initConsole(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::vector<std::string> args;
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
  setUpStandardOutput();
  int n = 0;
  LPWSTR* wargv = CommandLineToArgvW(GetCommandLineW(), &n);
  for (int i = 1; wargv != nullptr && i < n; ++i) {
    args.push_back(detail::narrow(wargv[i]));
  }
  if (wargv != nullptr) LocalFree(wargv);
  return args;
}

bool startedFromDesktop() {
  // Started by the desktop shell means our parent is explorer.exe. (Counting
  // the processes on our console is not enough: a console program started
  // by anything but a console, wine from a Unix shell for one, is alone on
  // a console of its own too.)
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  const DWORD self = GetCurrentProcessId();
  DWORD parent = 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
  }
  bool byExplorer = false;
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && parent != 0;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == parent) {
      byExplorer = _wcsicmp(entry.szExeFile, L"explorer.exe") == 0;
      break;
    }
  }
  CloseHandle(snapshot);
  return byExplorer;
}

bool stderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

bool stdinIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

bool stdoutIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

std::optional<TerminalSize> stdoutTerminalSize() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return std::nullopt;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (columns <= 0 || rows <= 0) return std::nullopt;
  return TerminalSize{columns, rows, 0, 0};
}

Date localToday() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_s(&tm, &now);
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace brivon::platform
