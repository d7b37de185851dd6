// The console on POSIX systems: arguments arrive as they are, output needs
// no setting up.
#include <sys/ioctl.h>
#include <unistd.h>

#include <ctime>

#include "platform/platform.h"

namespace brivon::platform {

std::vector<std::string> initConsole(int argc, char** argv) {
  std::vector<std::string> args;
  // Starts at 1 to leave out the program's own name, so an argc of 0 or 1 gives an empty list.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

bool startedFromDesktop() { return false; }

bool stderrIsTerminal() { return ::isatty(STDERR_FILENO) != 0; }

bool stdinIsTerminal() { return ::isatty(STDIN_FILENO) != 0; }

bool stdoutIsTerminal() { return ::isatty(STDOUT_FILENO) != 0; }

std::optional<TerminalSize> stdoutTerminalSize() {
  if (::isatty(STDOUT_FILENO) == 0) return std::nullopt;
  struct winsize ws {};
  // A terminal may answer with zero columns or rows, which counts as size unknown; zero pixel
  // sizes still pass through, so callers must allow for them.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
    return std::nullopt;
  }
  return TerminalSize{ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

Date localToday() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_year counts from 1900 and tm_mon from 0: 124, 2, 5 becomes 2024, 3, 5.
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace brivon::platform
