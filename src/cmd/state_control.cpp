/*
 * Three commands share one path: fetch the activity, print its name and state, decide from the
 * state whether to go on, ask unless confirmation was given, then post one request and print the
 * reply. A failed fetch is returned as it is, while a failed post gets a prefix naming the action.
 * Declining the question, or a state that needs no action, returns Ok, so the status alone does
 * not tell a caller whether a request was sent.
 */
#include "cmd/state_control.h"

#include <ostream>

#include "cmd/activity_common.h"
#include "cmd/control_steps.h"

namespace brivon::cmd {

namespace {

constexpr const char* kStopPath = "/activity/earlyTermination";
constexpr const char* kStartPath = "/activity/startImmediately";
constexpr const char* kRestartPath = "/activity/restartActivity";

// The caller passes the state's name because the commands differ in what they show for a status
// without one.
void printHeader(std::ostream& out, const FetchedActivity& a, const std::string& stateName) {
  out << "\n  活动: " << a.data.ActivityDetail.Name << " (ID: " << a.id << ")\n";
  out << "  当前状态: " << stateName << "\n";
}

}  // namespace

Status runStop(Context& ctx, const Globals& g, const std::vector<std::string>& args, bool confirm) {
  Result<FetchedActivity> a = fetchActivityLenient(ctx, g, args);
  if (!a.ok()) return a.error();
  // This refers into the fetched activity, so a must outlive each use of detail, including the
  // request body below.
  const model::ActivityDetail& detail = a->data.ActivityDetail;
  // A status without a name is shown by its raw value: "7" would appear as "状态7". The other two
  // commands show nothing there.
  printHeader(ctx.out, *a, activityStatusName(detail.FmStatus).value_or("状态" + detail.FmStatus));
  // Only "2" ends the command here; any other status, even an unnamed one, goes on to the
  // question.
  if (detail.FmStatus == "2") {
    ctx.out << "  活动已经结束了，无需操作。\n\n";
    return Status::Ok();
  }
  if (!confirm && !confirmOrCancel(ctx, "  确认提前结束该活动")) return Status::Ok();

  json::Value body{{"id", a->id}, {"is_it_over", 2}, {"userId", detail.UserID}};
  auto resp = a->client.Post(kStopPath, body);
  if (!resp.ok()) return wrap("提前结束活动失败: ", resp.error());
  ctx.out << "\n  活动已提前结束! (ID: " << a->id << ")\n";
  printResponseLine(ctx.out, resp->Data);
  ctx.out << "\n";
  return Status::Ok();
}

Status runStart(Context& ctx, const Globals& g, const std::vector<std::string>& args,
                bool confirm) {
  Result<FetchedActivity> a = fetchActivityLenient(ctx, g, args);
  if (!a.ok()) return a.error();
  const std::string& status = a->data.ActivityDetail.FmStatus;
  printHeader(ctx.out, *a, activityStatusName(status).value_or(""));
  if (status == "1") {
    ctx.out << "  活动已经在进行中，无需操作。\n";
    return Status::Ok();
  }
  // An ended activity is not started from here: the user is pointed to restart, no request is sent
  // and the result is still Ok.
  if (status == "2") {
    ctx.out << "  活动已结束，请使用 brivon restart 重新开启。\n";
    return Status::Ok();
  }
  if (!confirm && !confirmOrCancel(ctx, "  确认立即开始该活动")) return Status::Ok();

  auto resp = a->client.Post(kStartPath, json::Value{{"id", a->id}});
  if (!resp.ok()) return wrap("立即开始活动失败: ", resp.error());
  ctx.out << "\n  活动已立即开始! (ID: " << a->id << ")\n";
  printResponseLine(ctx.out, resp->Data);
  ctx.out << "\n";
  return Status::Ok();
}

Status runRestart(Context& ctx, const Globals& g, const std::vector<std::string>& args,
                  const RestartOptions& opts) {
  Result<FetchedActivity> a = fetchActivityLenient(ctx, g, args);
  if (!a.ok()) return a.error();
  const model::ActivityDetail& detail = a->data.ActivityDetail;
  printHeader(ctx.out, *a, activityStatusName(detail.FmStatus).value_or(""));
  // The service judges whether a restart makes sense; any state goes on.
  // The times go out exactly as typed.
  const std::string begin = opts.begin.empty() ? detail.BeginTime : opts.begin;
  // Each time falls back on its own, so giving only an end keeps the old beginning and the request
  // carries both.
  const std::string end = opts.end.empty() ? detail.EndTime : opts.end;
  ctx.out << "  原时间: " << detail.BeginTime << " ~ " << detail.EndTime << "\n";
  ctx.out << "  新时间: " << begin << " ~ " << end << "\n";
  if (!opts.confirm && !confirmOrCancel(ctx, "  确认重启该活动")) return Status::Ok();

  json::Value body{{"beginTime", begin}, {"endTime", end}, {"id", a->id}};
  auto resp = a->client.Post(kRestartPath, body);
  if (!resp.ok()) return wrap("重启活动失败: ", resp.error());
  ctx.out << "\n  活动已重启! (ID: " << a->id << ")\n";
  ctx.out << "  新时间: " << begin << " ~ " << end << "\n";
  printResponseLine(ctx.out, resp->Data);
  ctx.out << "\n";
  return Status::Ok();
}

}  // namespace brivon::cmd
