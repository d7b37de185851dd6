// get: one activity's detail and its form items.
#pragma once

#include <functional>
#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct GetOptions {
  std::string activityID;  // strict: "活动ID必须是数字" when not a number
  bool json = false;       // the detail call's data as received; no form items

  bool operator==(const GetOptions&) const = default;
};

Status runGet(Context& ctx, const GetOptions& opts);

// The command's record, whose handler passes the options it parsed to
// `run`: runGet but in the tests of the parsing alone.
using GetRun = std::function<Status(Context&, const GetOptions&)>;
cli::Command getCommand(Context& ctx, GetRun run = runGet);

}  // namespace brivon::cmd
