// Windows hands a program one command line, which the program splits into
// arguments by the rules of CommandLineToArgvW. Building such a line is
// plain text work, the same on every system, so it lives here for the
// platform layer's process starter and the tests' child processes alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brivon::platform {

// `arg` quoted so that CommandLineToArgvW gives it back unchanged: as it is
// when not empty and free of spaces, tabs and double quotes; otherwise in
// double quotes, each '"' preceded by a backslash and the backslashes
// before a '"' or the closing quote doubled. Works on UTF-8 as on UTF-16,
// since only ASCII characters mean anything.
std::string quoteWindowsArgument(std::string_view arg);

// The arguments quoted one by one and joined with single spaces.
std::string windowsCommandLine(const std::vector<std::string>& argv);

}  // namespace brivon::platform
