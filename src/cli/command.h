// One entry of the command table: what the command is called, what help it
// shows, which positional words and flags it takes, and what it does.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/error.h"
#include "cli/flag.h"
#include "cli/values.h"

namespace brivon::cli {

// How many positional words a command takes.
class ArgRule {
 public:
  ArgRule() = default;  // any number; the handler ignores what it does not use

  static ArgRule any() { return ArgRule(); }
  static ArgRule exactly(int count);  // count >= 0

  // "accepts 1 arg(s), received 0" when the count is wrong.
  Status check(std::size_t received) const;

 private:
  explicit ArgRule(int exactCount) : exactCount_(exactCount) {}
  int exactCount_ = -1;  // -1: any
};

// What a handler is given: the flag values of this run (its own flags and
// the persistent ones), the positional words, and where to write. A command
// declares its flags bound to its options and reads those; `flags` is the
// run's record by name, for flags declared unbound.
struct Invocation {
  const Values& flags;
  std::vector<std::string> args;
  std::ostream& out;
  std::ostream& err;
};

using Handler = std::function<Status(const Invocation&)>;

struct Command {
  // The name, then the positional form shown in usage: "get [activityId]".
  std::string use;
  std::string shortHelp;
  std::string longHelp;  // shown on the command's own help; the short one when empty
  ArgRule args;
  std::vector<Flag> flags;
  Handler handler;
};

// The first word of `use`.
std::string commandName(const Command& command);

}  // namespace brivon::cli
