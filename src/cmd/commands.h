// Every subcommand with its handler, bound to the run's context. Each group
// of commands contributes its own list.
#pragma once

#include <vector>

#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

std::vector<cli::Command> accountCommands(Context& ctx);          // login, logout, whoami
std::vector<cli::Command> activityCommands(Context& ctx);         // create, get, delete, redo
std::vector<cli::Command> activityControlCommands(Context& ctx);  // stop, start, restart, copy
std::vector<cli::Command> listUpdateCommands(Context& ctx);       // list, update

// All of the above, in any order (help sorts them).
std::vector<cli::Command> allCommands(Context& ctx);

}  // namespace brivon::cmd
