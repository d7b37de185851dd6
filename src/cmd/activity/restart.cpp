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
#include "prompt/flag_time.h"

namespace brivon::cmd {

cli::Command restartCommand(Context& ctx, RestartRun run) {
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
          [&ctx, opts, run = std::move(run)](const cli::Invocation& inv) {
            opts->activityID = inv.args[0];
            return run(ctx, *opts);
          }};
}

namespace {

// The command itself; its reply is what --json prints.
Result<JsonReply> restartAndReply(Context& ctx, const RestartOptions& opts) {
  // Bare dates completed as create completes them; impossible ones refused
  // before anything is fetched.
  std::string newBegin, newEnd;
  if (!opts.begin.empty()) {
    Result<std::string> typed = prompt::flagTime(opts.begin, "00:00:00", "开始时间");
    if (!typed.ok()) return typed.error();
    newBegin = std::move(*typed);
  }
  if (!opts.end.empty()) {
    Result<std::string> typed = prompt::flagTime(opts.end, "23:59:59", "结束时间");
    if (!typed.ok()) return typed.error();
    newEnd = std::move(*typed);
  }
  Result<FetchedActivity> fetched = fetchActivityLenient(ctx, opts.activityID);
  if (!fetched.ok()) return fetched.error();
  const model::ActivityDetail& detail = fetched->record.ActivityDetail;
  // The service judges whether a restart makes sense; any state goes on.
  const std::string begin = newBegin.empty() ? detail.BeginTime : newBegin;
  const std::string end = newEnd.empty() ? detail.EndTime : newEnd;
  if (!newBegin.empty() || !newEnd.empty()) {
    if (Status ordered = prompt::checkTimeOrder(begin, end); !ordered.ok()) return ordered.error();
  }
  printActivityHeader(ctx.out, *fetched, activityStatusName(detail.FmStatus).value_or(""));
  ctx.out << "  原时间: " << text::displayValue(detail.BeginTime) << " ~ "
          << text::displayValue(detail.EndTime) << "\n";
  ctx.out << "  新时间: " << text::displayValue(begin) << " ~ " << text::displayValue(end) << "\n";
  if (!opts.confirm && !confirmOrCancel(ctx, "  确认重启该活动")) return JsonReply();

  auto resp = api::restartActivity(fetched->client, fetched->id, begin, end);
  if (!resp.ok()) return wrap("重启活动失败: ", resp.error());
  ctx.out << "\n  活动已重启! (ID: " << fetched->id << ")\n";
  ctx.out << "  新时间: " << text::displayValue(begin) << " ~ " << text::displayValue(end) << "\n";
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
