// start: starts an activity that has not begun. It shows the activity and
// its state, declines a running or ended one, asks unless --confirm, then
// sends one call.
#pragma once

#include <functional>
#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct StartOptions {
  std::string activityID;  // lenient: anything but a number reads as 0
  bool confirm = false;    // skip the question
  bool json = false;       // the call's data alone on stdout

  bool operator==(const StartOptions&) const = default;
};

Status runStart(Context& ctx, const StartOptions& opts);

// The command's record, whose handler passes the options it parsed to
// `run`: runStart but in the tests of the parsing alone.
using StartRun = std::function<Status(Context&, const StartOptions&)>;
cli::Command startCommand(Context& ctx, StartRun run = runStart);

}  // namespace brivon::cmd
