/*
 * Builds a Windows command line by quoting each argument in one pass.
 */
#include "platform/command_line.h"

namespace brivon::platform {

std::string quoteWindowsArgument(std::string_view arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string_view::npos) {
    return std::string(arg);
  }
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
    } else if (c == '"') {
      // Backslashes are held back until the next character is known: two before a quote become
      // five, the last one escaping the quote.
      out.append(backslashes * 2 + 1, '\\');
      out += c;
      backslashes = 0;
    } else {
      out.append(backslashes, '\\');
      out += c;
      backslashes = 0;
    }
  }
  // Undoubled, a trailing backslash would escape the closing quote.
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

std::string windowsCommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const auto& a : argv) {
    // Even an empty argument adds two quotes, so an empty line means no argument came before.
    if (!line.empty()) line += ' ';
    line += quoteWindowsArgument(a);
  }
  return line;
}

}  // namespace brivon::platform
