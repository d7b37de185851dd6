#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <thread>

#include "platform/console_output.h"
#include "platform/platform.h"
#include "platform/utf16.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
// After windows.h, which they build on.
#include <shellapi.h>
#include <tlhelp32.h>
#else
#include <unistd.h>
#endif

namespace brivon::platform {

std::vector<std::string> initConsole(int argc, char** argv) {
  std::vector<std::string> args;
#ifdef _WIN32
  (void)argc;
  (void)argv;
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
  setUpStandardOutput();
  int n = 0;
  LPWSTR* wargv = CommandLineToArgvW(GetCommandLineW(), &n);
  for (int i = 1; wargv != nullptr && i < n; ++i) {
    args.push_back(detail::narrow(wargv[i]));
  }
  if (wargv != nullptr) LocalFree(wargv);
#else
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
#endif
  return args;
}

Status finishStdout() {
  errno = 0;
  std::cout.flush();
  const bool streamOk = static_cast<bool>(std::cout);
  int err = errno;
  if (std::fflush(stdout) != 0 && err == 0) err = errno;
  if (streamOk && !std::ferror(stdout)) return Status::Ok();
  return Error{std::string("写入标准输出失败: ") + std::strerror(err != 0 ? err : EIO)};
}

bool startedFromDesktop() {
#ifdef _WIN32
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
#else
  return false;
#endif
}

bool stderrIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return ::isatty(STDERR_FILENO) != 0;
#endif
}

bool stdinIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stdin)) != 0;
#else
  return ::isatty(STDIN_FILENO) != 0;
#endif
}

bool stdoutIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stdout)) != 0;
#else
  return ::isatty(STDOUT_FILENO) != 0;
#endif
}

Date localToday() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &now);
#else
  localtime_r(&now, &tm);
#endif
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

void sleepFor(std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }

}  // namespace brivon::platform
