#include "cmd/activity/delete.h"

#include <ostream>

#include "cmd/shared/api.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"

namespace brivon::cmd {

cli::Command deleteCommand(Context& ctx) {
  return {"delete [activityId]",
          "删除活动",
          "",
          cli::ArgRule::exactly(1),
          {flags::json()},
          [&ctx](const cli::Invocation& inv) {
            return runDelete(ctx, DeleteOptions{inv.args[0], inv.flags.on("json")});
          }};
}

Status runDelete(Context& ctx, const DeleteOptions& opts) {
  return runWithJsonReply(ctx, opts.json, [&opts](Context& ctx) -> Result<JsonReply> {
    Result<ClientAndID> pre = loggedInClientAndID(ctx, opts.activityID);
    if (!pre.ok()) return pre.error();
    auto resp = api::deleteActivity(pre->client, pre->id);
    if (!resp.ok()) return wrap("删除活动失败: ", resp.error());
    ctx.out << "  ✅ 活动 " << pre->id << " 已删除 (响应: " << resp->Data << ")\n";
    return JsonReply(resp->Data);
  });
}

}  // namespace brivon::cmd
