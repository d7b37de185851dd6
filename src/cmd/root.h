// The command tree: the root command, its global flags and every
// subcommand registered together with its handler.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

inline constexpr const char* kDefaultServer = "https://api.brivon.cn";
inline constexpr const char* kDefaultAppID = "wx5d3c1f0e9b7a2468";

// The global flags of this run, as the parser left them.
Globals globalsOf(const cli::Invocation& inv);

// Runs one command line (the words after the program name). On failure the
// tree has already written its "Error:" report to `err`; the returned
// error is what the caller repeats once more.
Status Execute(const std::vector<std::string>& args, Context& ctx, std::ostream& err);

}  // namespace brivon::cmd
