#include "cmd/activity/start.h"

#include <memory>
#include <ostream>

#include "cmd/shared/api.h"
#include "cmd/shared/confirm.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/names.h"

namespace brivon::cmd {

cli::Command startCommand(Context& ctx, StartRun run) {
  auto opts = std::make_shared<StartOptions>();
  return {"start [activityId]",
          "立即开始未开始的活动",
          "将一个未开始的活动立即改为进行中状态。\n\n示例:\n  brivon start 45480\n"
          "  brivon start 45480 --confirm",
          cli::ArgRule::exactly(1),
          {flags::confirm(opts->confirm), flags::json(opts->json)},
          [&ctx, opts, run = std::move(run)](const cli::Invocation& inv) {
            opts->activityID = inv.args[0];
            return run(ctx, *opts);
          }};
}

namespace {

// The command itself; its reply is what --json prints.
Result<JsonReply> startAndReply(Context& ctx, const StartOptions& opts) {
  Result<FetchedActivity> fetched = fetchActivityLenient(ctx, opts.activityID);
  if (!fetched.ok()) return fetched.error();
  const std::string& fmStatus = fetched->record.ActivityDetail.FmStatus;
  printActivityHeader(ctx.out, *fetched, activityStatusName(fmStatus).value_or(""));
  const std::optional<ActivityState> state = activityStateOf(fmStatus);
  if (state == ActivityState::Running) {
    ctx.out << "  活动已经在进行中，无需操作。\n";
    return JsonReply();
  }
  if (state == ActivityState::Ended) {
    ctx.out << "  活动已结束，请使用 brivon restart 重新开启。\n";
    return JsonReply();
  }
  if (!opts.confirm && !confirmOrCancel(ctx, "  确认立即开始该活动")) return JsonReply();

  auto resp = api::startActivity(fetched->client, fetched->id);
  if (!resp.ok()) return wrap("立即开始活动失败: ", resp.error());
  ctx.out << "\n  活动已立即开始! (ID: " << fetched->id << ")\n";
  printResponseLine(ctx.out, resp->Data);
  ctx.out << "\n";
  return JsonReply(resp->Data);
}

}  // namespace

Status runStart(Context& ctx, const StartOptions& opts) {
  return runWithJsonReply(ctx, opts.json,
                          [&opts](Context& ctx) { return startAndReply(ctx, opts); });
}

}  // namespace brivon::cmd
