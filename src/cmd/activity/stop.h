// stop: ends an activity early. It shows the activity and its state, does
// nothing to one already ended, asks unless --confirm, then sends one call.
#pragma once

#include <functional>
#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct StopOptions {
  std::string activityID;  // lenient: anything but a number reads as 0
  bool confirm = false;    // skip the question
  bool json = false;       // the call's data alone on stdout

  bool operator==(const StopOptions&) const = default;
};

Status runStop(Context& ctx, const StopOptions& opts);

// The command's record, whose handler passes the options it parsed to
// `run`: runStop but in the tests of the parsing alone.
using StopRun = std::function<Status(Context&, const StopOptions&)>;
cli::Command stopCommand(Context& ctx, StopRun run = runStop);

}  // namespace brivon::cmd
