// get: one activity's detail and its form items.
#pragma once

#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct GetOptions {
  std::string activityID;  // strict: "活动ID必须是数字" when not a number
};

cli::Command getCommand(Context& ctx);

Status runGet(Context& ctx, const GetOptions& opts);

}  // namespace brivon::cmd
