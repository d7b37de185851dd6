/*
 * Builds the complete command list by calling each group function with the same context, moving
 * the results into one vector and appending the two wizard commands.
 */
#include "cmd/commands.h"

#include "cmd/wizard/edit.h"
#include "cmd/wizard/new.h"

namespace brivon::cmd {

std::vector<cli::Command> allCommands(Context& ctx) {
  std::vector<cli::Command> all;
  for (auto group :
       {accountCommands, activityCommands, activityControlCommands, listUpdateCommands}) {
    for (cli::Command& c : group(ctx)) all.push_back(std::move(c));
  }
  all.push_back(newCommand(ctx));
  all.push_back(editCommand(ctx));
  return all;
}

}  // namespace brivon::cmd
