#include "cmd/activity/get.h"

#include <ostream>

#include "cmd/shared/api.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/field_types.h"
#include "cmd/shared/names.h"
#include "cmd/shared/session.h"
#include "model/records.h"

namespace brivon::cmd {

cli::Command getCommand(Context& ctx) {
  return {"get [activityId]",
          "查看活动详情",
          "",
          cli::ArgRule::exactly(1),
          {},
          [&ctx](const cli::Invocation& inv) { return runGet(ctx, GetOptions{inv.args[0]}); }};
}

namespace {

void printDetail(std::ostream& out, const model::ActivityDetail& d) {
  const std::string status = activityStatusName(d.FmStatus).value_or(d.FmStatus);
  out << "\n"
      << "  活动名称: " << d.Name << "\n"
      << "  活动ID:   " << d.ID << "\n"
      << "  活动Key:  " << d.ActivityKey << "\n"
      << "  活动类型: " << activityTypeName(d.ActivityType) << "\n"
      << "  活动状态: " << status << "\n"
      << "  开始时间: " << d.BeginTime << "\n"
      << "  结束时间: " << d.EndTime << "\n"
      << "  报名人数: " << d.SignNum << "\n"
      << "  浏览次数: " << d.BrowseNum << "\n"
      << "  创建者:   " << d.Nickname << "\n"
      << "\n";
}

// The form is an extra: any problem fetching it leaves it out silently.
void printFormItems(std::ostream& out, client::Client& c, const std::string& activityKey) {
  auto resp = api::fetchFormItems(c, activityKey);
  if (!resp.ok()) return;
  std::vector<model::SignListDetail> items;
  if (!model::decodeInto(resp->Data, items).ok() || items.empty()) return;
  out << "  填表项:\n";
  for (const model::SignListDetail& item : items) {
    out << "    - " << item.FieldName << " (" << fieldTypeName(item.Type) << ", "
        << (item.IsRequired == 1 ? "必填" : "选填") << ")\n";
  }
  out << "\n";
}

}  // namespace

Status runGet(Context& ctx, const GetOptions& opts) {
  Result<ClientAndID> pre = loggedInClientAndID(ctx, opts.activityID);
  if (!pre.ok()) return pre.error();
  Result<DetailReply> detail = fetchDetailRecord(pre->client, pre->id);
  if (!detail.ok()) return wrap("获取活动详情失败: ", detail.error());
  if (!detail->decoded.ok()) return wrap("解析活动详情失败: ", detail->decoded.error());
  const model::ActivityDetail& d = detail->data.ActivityDetail;
  printDetail(ctx.out, d);
  if (!d.ActivityKey.empty()) printFormItems(ctx.out, pre->client, d.ActivityKey);
  return Status::Ok();
}

}  // namespace brivon::cmd
