/*
 * Shows one activity, either as the service's raw data or as a readable summary followed by its
 * form fields. getCommand fills the options and hands them to the run function it was given.
 * runGet needs a login and a valid id first; with json it then prints the raw answer and stops,
 * otherwise it decodes the detail, prints it and uses the activity's key to fetch the form.
 */
#include "cmd/activity/get.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/names.h"
#include "cmd/shared/session.h"
#include "model/field_types.h"
#include "model/records.h"

namespace brivon::cmd {

// The function that does the work is passed in and moved into the callback, so the command can be
// built with one other than runGet.
cli::Command getCommand(Context& ctx, GetRun run) {
  auto opts = std::make_shared<GetOptions>();
  return {"get [activityId]",
          "查看活动详情",
          "",
          cli::ArgRule::exactly(1),
          {flags::json(opts->json)},
          [&ctx, opts, run = std::move(run)](const cli::Invocation& inv) {
            opts->activityID = inv.args[0];
            return run(ctx, *opts);
          }};
}

namespace {

void printDetail(std::ostream& out, const model::ActivityDetail& activity) {
  // A status without a known name is shown as its raw value.
  const std::string status = activityStatusName(activity.FmStatus).value_or(activity.FmStatus);
  out << "\n"
      << "  活动名称: " << text::displayValue(activity.Name) << "\n"
      << "  活动ID:   " << activity.ID << "\n"
      << "  活动Key:  " << text::displayValue(activity.ActivityKey) << "\n"
      << "  活动类型: " << activityTypeName(activity.ActivityType) << "\n"
      << "  活动状态: " << text::displayValue(status) << "\n"
      << "  开始时间: " << text::displayValue(activity.BeginTime) << "\n"
      << "  结束时间: " << text::displayValue(activity.EndTime) << "\n"
      << "  报名人数: " << activity.SignNum << "\n"
      << "  浏览次数: " << activity.BrowseNum << "\n"
      << "  创建者:   " << text::displayValue(activity.Nickname) << "\n"
      << "\n";
}

// The form is an extra: any problem fetching it leaves it out silently.
void printFormItems(std::ostream& out, client::Client& c, const std::string& activityKey) {
  const std::optional<std::vector<model::SignListDetail>> items =
      api::fetchFormItems(c, activityKey);
  if (!items || items->empty()) return;
  out << "  填表项:\n";
  for (const model::SignListDetail& item : *items) {
    // A field counts as required at exactly 1; 0, 2 or another number reads as optional.
    out << "    - " << text::displayValue(item.FieldName) << " ("
        << model::typeNameMap.displayName(item.Type) << ", "
        << (item.IsRequired == 1 ? "必填" : "选填") << ")\n";
  }
  out << "\n";
}

}  // namespace

Status runGet(Context& ctx, const GetOptions& opts) {
  Result<ClientAndID> session = loggedInClientAndID(ctx, opts.activityID);
  if (!session.ok()) return session.error();
  if (opts.json) {
    auto resp = api::fetchDetailRaw(session->client, session->id);
    if (!resp.ok()) return resp.error();
    return printServiceData(ctx, resp->Data);
  }
  Result<api::DetailAnswer> detail =
      api::fetchDetail(session->client, session->id, api::Use::Required);
  if (!detail.ok()) return detail.error();
  const model::ActivityDetail& activity = detail->record.ActivityDetail;
  printDetail(ctx.out, activity);
  // The form is looked up by key, not by id, so an activity without a key gets no second request.
  if (!activity.ActivityKey.empty()) printFormItems(ctx.out, session->client, activity.ActivityKey);
  return Status::Ok();
}

}  // namespace brivon::cmd
