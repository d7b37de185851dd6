// delete: removes one activity with one call, no question asked.
#pragma once

#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct DeleteOptions {
  std::string activityID;  // strict: "活动ID必须是数字" when not a number
  bool json = false;       // the call's data alone on stdout
};

cli::Command deleteCommand(Context& ctx);

Status runDelete(Context& ctx, const DeleteOptions& opts);

}  // namespace brivon::cmd
