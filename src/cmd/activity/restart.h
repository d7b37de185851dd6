// restart: reopens an activity, optionally with new times. It shows the
// activity, its state and both time ranges, asks unless --confirm, then
// sends one call; the service judges whether the restart makes sense.
#pragma once

#include <functional>
#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct RestartOptions {
  std::string activityID;  // lenient: anything but a number reads as 0
  std::string begin{};     // empty: keep the activity's own time
  std::string end{};
  bool confirm = false;  // skip the question
  bool json = false;     // the call's data alone on stdout

  bool operator==(const RestartOptions&) const = default;
};

Status runRestart(Context& ctx, const RestartOptions& opts);

// The command's record, whose handler passes the options it parsed to
// `run`: runRestart but in the tests of the parsing alone.
using RestartRun = std::function<Status(Context&, const RestartOptions&)>;
cli::Command restartCommand(Context& ctx, RestartRun run = runRestart);

}  // namespace brivon::cmd
