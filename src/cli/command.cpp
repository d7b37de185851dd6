/*
 * Checks a command's positional word count against its rule and takes its name from the usage
 * string.
 */
#include "cli/command.h"

#include "cli/table_error.h"

namespace brivon::cli {

ArgRule ArgRule::exactly(int count) {
  if (count < 0) tableError("a command cannot take a negative number of arguments");
  return ArgRule(count);
}

Status ArgRule::check(std::size_t received) const {
  if (exactCount_ < 0 || received == static_cast<std::size_t>(exactCount_)) return Status::Ok();
  return Error{"accepts " + std::to_string(exactCount_) + " arg(s), received " +
               std::to_string(received)};
}

std::string commandName(const Command& command) {
  // Without a space, find gives npos and substr returns the whole string.
  return command.use.substr(0, command.use.find(' '));
}

}  // namespace brivon::cli
