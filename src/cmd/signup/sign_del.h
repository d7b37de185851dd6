// The sign-del command: deletes one sign-up record of an activity, found by
// its order ID among the first 200 records, after a yes/no question.
#pragma once

#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct SignDelOptions {
  std::string activityID;  // strict: "活动ID必须是数字" when not a number
  std::string orderID;     // read the same way: "订单ID必须是数字"
  bool confirm = false;    // skip the question
  bool json = false;       // the delete call's data alone on stdout
};

cli::Command signDelCommand(Context& ctx);

// Fails with "活动ID必须是数字", "订单ID必须是数字", "获取报名列表失败: %w",
// "解析报名列表失败: %w", "未找到订单 %d，请先用 brivon signups %d 查看订单ID"
// or "删除报名记录失败: %w". A declined question prints "  已取消。" and
// succeeds without deleting; so does the end of input before any answer,
// with a note on the error stream (confirmDeletionOrCancel).
Status runSignDel(Context& ctx, const SignDelOptions& opts);

}  // namespace brivon::cmd
