/*
 * Deletes one activity by the id given on the command line and prints the service's answer.
 * deleteCommand stores the argument in the options it shares with the callback, and runDelete
 * checks login and id before the single delete call.
 */
#include "cmd/activity/delete.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"

namespace brivon::cmd {

cli::Command deleteCommand(Context& ctx) {
  auto opts = std::make_shared<DeleteOptions>();
  return {"delete [activityId]",
          "删除活动",
          "",
          cli::ArgRule::exactly(1),
          {flags::json(opts->json)},
          [&ctx, opts](const cli::Invocation& inv) {
            opts->activityID = inv.args[0];
            return runDelete(ctx, *opts);
          }};
}

Status runDelete(Context& ctx, const DeleteOptions& opts) {
  return runWithJsonReply(ctx, opts.json, [&opts](Context& ctx) -> Result<JsonReply> {
    Result<ClientAndID> session = loggedInClientAndID(ctx, opts.activityID);
    if (!session.ok()) return session.error();
    auto resp = api::deleteActivity(session->client, session->id);
    if (!resp.ok()) return wrap("删除活动失败: ", resp.error());
    // The answer's data is shown, not interpreted: once the call succeeds, even a null is reported
    // as a deletion.
    ctx.out << "  ✅ 活动 " << session->id << " 已删除 (响应: " << text::displayValue(resp->Data)
            << ")\n";
    return JsonReply(resp->Data);
  });
}

}  // namespace brivon::cmd
