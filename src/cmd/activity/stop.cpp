#include "cmd/activity/stop.h"

#include <memory>
#include <ostream>

#include "cmd/shared/api.h"
#include "cmd/shared/confirm.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/names.h"

namespace brivon::cmd {

cli::Command stopCommand(Context& ctx, StopRun run) {
  auto opts = std::make_shared<StopOptions>();
  return {
      "stop [activityId]",
      "提前结束活动",
      "提前结束一个正在进行中的活动。\n\n示例:\n  brivon stop 45480\n  brivon stop 45480 --confirm",
      cli::ArgRule::exactly(1),
      {flags::confirm(opts->confirm), flags::json(opts->json)},
      [&ctx, opts, run = std::move(run)](const cli::Invocation& inv) {
        opts->activityID = inv.args[0];
        return run(ctx, *opts);
      }};
}

namespace {

// The command itself; its reply is what --json prints.
Result<JsonReply> stopAndReply(Context& ctx, const StopOptions& opts) {
  Result<FetchedActivity> fetched = fetchActivityLenient(ctx, opts.activityID);
  if (!fetched.ok()) return fetched.error();
  const model::ActivityDetail& detail = fetched->record.ActivityDetail;
  printActivityHeader(ctx.out, *fetched,
                      activityStatusName(detail.FmStatus).value_or("状态" + detail.FmStatus));
  if (activityStateOf(detail.FmStatus) == ActivityState::Ended) {
    ctx.out << "  活动已经结束了，无需操作。\n\n";
    return JsonReply();
  }
  if (!opts.confirm && !confirmOrCancel(ctx, "  确认提前结束该活动")) return JsonReply();

  auto resp = api::stopActivity(fetched->client, fetched->id, detail.UserID);
  if (!resp.ok()) return wrap("提前结束活动失败: ", resp.error());
  ctx.out << "\n  活动已提前结束! (ID: " << fetched->id << ")\n";
  printResponseLine(ctx.out, resp->Data);
  ctx.out << "\n";
  return JsonReply(resp->Data);
}

}  // namespace

Status runStop(Context& ctx, const StopOptions& opts) {
  return runWithJsonReply(ctx, opts.json,
                          [&opts](Context& ctx) { return stopAndReply(ctx, opts); });
}

}  // namespace brivon::cmd
