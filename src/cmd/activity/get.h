// get: one activity's detail and its form items.
#pragma once

#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct GetOptions {
  std::string activityID;  // strict: "活动ID必须是数字" when not a number
  bool json = false;       // the detail call's data as received; no form items
};

cli::Command getCommand(Context& ctx);

Status runGet(Context& ctx, const GetOptions& opts);

}  // namespace brivon::cmd
