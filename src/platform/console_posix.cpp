// The console on POSIX systems: arguments arrive as they are, output needs
// no setting up.
#include <unistd.h>

#include <ctime>

#include "platform/platform.h"

namespace brivon::platform {

std::vector<std::string> initConsole(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

bool startedFromDesktop() { return false; }

bool stderrIsTerminal() { return ::isatty(STDERR_FILENO) != 0; }

bool stdinIsTerminal() { return ::isatty(STDIN_FILENO) != 0; }

bool stdoutIsTerminal() { return ::isatty(STDOUT_FILENO) != 0; }

Date localToday() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace brivon::platform
