#include "cmd/commands.h"

namespace brivon::cmd {

std::vector<cli::Command> allCommands(Context& ctx) {
  std::vector<cli::Command> all;
  for (auto group :
       {accountCommands, activityCommands, activityControlCommands, listUpdateCommands}) {
    for (cli::Command& c : group(ctx)) all.push_back(std::move(c));
  }
  return all;
}

}  // namespace brivon::cmd
