#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <thread>

#include "platform/platform.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>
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
  int n = 0;
  LPWSTR* wargv = CommandLineToArgvW(GetCommandLineW(), &n);
  for (int i = 1; wargv != nullptr && i < n; ++i) {
    int len = WideCharToMultiByte(CP_UTF8, 0, wargv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string s(len > 0 ? len - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wargv[i], -1, s.data(), len, nullptr, nullptr);
    args.push_back(std::move(s));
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
  // A console created just for us (double-click) has this process as its
  // only attached process.
  DWORD pids[2];
  return GetConsoleProcessList(pids, 2) == 1;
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
