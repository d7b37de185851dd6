#include "cmd/activity/restart.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/confirm.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/names.h"

namespace brivon::cmd {

cli::Command restartCommand(Context& ctx) {
  auto opts = std::make_shared<RestartOptions>();
  return {"restart [activityId]",
          "重启已结束的活动",
          "重启一个已结束的活动，可指定新的时间范围。\n\n示例:\n  brivon restart 45480\n"
          "  brivon restart 45480 -b \"2026-06-01 00:00:00\" -e \"2026-06-30 23:59:59\"",
          cli::ArgRule::exactly(1),
          {
              flags::begin(opts->begin, "新的开始时间"),
              flags::end(opts->end, "新的结束时间"),
              flags::confirm(opts->confirm),
              flags::json(opts->json),
          },
          [&ctx, opts](const cli::Invocation& inv) {
            opts->activityID = inv.args[0];
            return runRestart(ctx, *opts);
          }};
}

namespace {

// The command itself; its reply is what --json prints.
Result<JsonReply> restartAndReply(Context& ctx, const RestartOptions& opts) {
  Result<FetchedActivity> a = fetchActivityLenient(ctx, opts.activityID);
  if (!a.ok()) return a.error();
  const model::ActivityDetail& detail = a->data.ActivityDetail;
  printActivityHeader(ctx.out, *a, activityStatusName(detail.FmStatus).value_or(""));
  // The service judges whether a restart makes sense; any state goes on.
  // The times go out exactly as typed.
  const std::string begin = opts.begin.empty() ? detail.BeginTime : opts.begin;
  const std::string end = opts.end.empty() ? detail.EndTime : opts.end;
  ctx.out << "  原时间: " << text::displayValue(detail.BeginTime) << " ~ "
          << text::displayValue(detail.EndTime) << "\n";
  ctx.out << "  新时间: " << begin << " ~ " << end << "\n";
  if (!opts.confirm && !confirmOrCancel(ctx, "  确认重启该活动")) return JsonReply();

  auto resp = api::restartActivity(a->client, a->id, begin, end);
  if (!resp.ok()) return wrap("重启活动失败: ", resp.error());
  ctx.out << "\n  活动已重启! (ID: " << a->id << ")\n";
  ctx.out << "  新时间: " << begin << " ~ " << end << "\n";
  printResponseLine(ctx.out, resp->Data);
  ctx.out << "\n";
  return JsonReply(resp->Data);
}

}  // namespace

Status runRestart(Context& ctx, const RestartOptions& opts) {
  return runWithJsonReply(ctx, opts.json,
                          [&opts](Context& ctx) { return restartAndReply(ctx, opts); });
}

}  // namespace brivon::cmd
