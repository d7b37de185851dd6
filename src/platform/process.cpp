#include "platform/platform.h"
#include "platform/utf16.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
extern char** environ;
#endif

namespace brivon::platform {

namespace {

// One $BROWSER entry as an argument vector; empty when the entry is blank.
std::vector<std::string> browserCommand(std::string_view entry, const std::string& url) {
  std::vector<std::string> argv;
  bool sawAddress = false;
  std::size_t at = 0;
  while (at < entry.size()) {
    if (entry[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = entry.find(' ', at);
    if (end == std::string_view::npos) end = entry.size();
    const std::string_view word = entry.substr(at, end - at);
    std::string arg;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == 's') {
        arg += url;
        sawAddress = true;
        ++i;
      } else if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') {
        arg += '%';
        ++i;
      } else {
        arg += word[i];
      }
    }
    argv.push_back(std::move(arg));
    at = end;
  }
  if (!argv.empty() && !sawAddress) argv.push_back(url);
  return argv;
}

}  // namespace

std::vector<std::vector<std::string>> browserCommands(std::string_view browser,
                                                      const std::string& url) {
  std::vector<std::vector<std::string>> commands;
  std::size_t at = 0;
  while (at <= browser.size()) {
    std::size_t end = browser.find(':', at);
    if (end == std::string_view::npos) end = browser.size();
    auto argv = browserCommand(browser.substr(at, end - at), url);
    if (!argv.empty()) commands.push_back(std::move(argv));
    at = end + 1;
  }
  return commands;
}

#ifdef _WIN32
namespace {

// Quotes one argument for CommandLineToArgvW-style parsing.
std::wstring quoteArg(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
    } else if (c == L'"') {
      out.append(backslashes * 2 + 1, L'\\');
      out += c;
      backslashes = 0;
    } else {
      out.append(backslashes, L'\\');
      out += c;
      backslashes = 0;
    }
  }
  out.append(backslashes * 2, L'\\');
  out += L'"';
  return out;
}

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
  std::wstring cmdline;
  for (const auto& a : argv) {
    if (!cmdline.empty()) cmdline += L' ';
    cmdline += quoteArg(detail::wide(a));
  }
  return startCommandLine(L"", cmdline);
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

#else

bool startDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Double-spawn through a short-lived intermediate would avoid a zombie,
  // but the command ends moments later and the child is reparented then.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opened program must not scribble over our output or read our input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0;
}

bool hasGraphicalSession() {
#ifdef __APPLE__
  return true;
#else
  auto set = [](const char* name) {
    auto value = getEnv(name);
    return value && !value->empty();
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
#endif
}

BrowserOpening openBrowser(const std::string& url) {
  // A browser the user named is theirs to choose: it may well be a text
  // browser or a script that needs no display.
  if (auto browser = getEnv("BROWSER"); browser && !browser->empty()) {
    for (const auto& argv : browserCommands(*browser, url)) {
      if (startDetached(argv)) return BrowserOpening::Started;
    }
    return BrowserOpening::NotStarted;
  }
  if (!hasGraphicalSession()) return BrowserOpening::NoGraphicalSession;
#ifdef __APPLE__
  return startDetached({"open", url}) ? BrowserOpening::Started : BrowserOpening::NotStarted;
#else
  return startDetached({"xdg-open", url}) ? BrowserOpening::Started : BrowserOpening::NotStarted;
#endif
}

void openURL(const std::string& target) { (void)openBrowser(target); }

#endif

}  // namespace brivon::platform
