// The root of the command tree: its global flags and the one table of every
// command, in the order help lists them.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

inline constexpr const char* kDefaultAppID = "wx5d3c1f0e9b7a2468";

// Every command, bound to the run's context, in help order. A new command
// is one line here.
std::vector<cli::Command> commandTable(Context& ctx);

// Runs one command line (the words after the program name). The global
// flags are copied into `ctx` before a handler runs. On failure the tree has
// already written its "Error:" report to `err`; the returned error is what
// the caller repeats once more.
Status execute(const std::vector<std::string>& args, Context& ctx, std::ostream& err);

// The manual page (man(7) troff) of the same tree, with --server's built-in
// default and the environment variables and files brivon reads. Nothing in
// `ctx` is used: the handlers are bound but never run.
std::string manualPage(Context& ctx);

}  // namespace brivon::cmd
