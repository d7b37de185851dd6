// The sign-clear command: deletes every sign-up record of an activity after
// showing how many there are and asking.
#pragma once

#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct SignClearOptions {
  std::string activityID;  // strict: "活动ID必须是数字" when not a number
  bool confirm = false;    // skip the question
  bool json = false;       // the clear call's data alone on stdout
};

cli::Command signClearCommand(Context& ctx);

// Fails with "活动ID必须是数字", the detail's failures (api::kDetail, required)
// or "清空报名记录失败: %w". The question is asked even at 0 sign-ups; a
// declined one prints "  已取消。" and succeeds without clearing; so does the
// end of input before any answer, with a note on the error stream
// (confirmDeletionOrCancel).
Status runSignClear(Context& ctx, const SignClearOptions& opts);

}  // namespace brivon::cmd
