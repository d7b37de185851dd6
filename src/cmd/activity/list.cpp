#include "cmd/activity/list.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "base/text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/heading_rule.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/names.h"
#include "cmd/shared/session.h"
#include "model/records.h"

namespace brivon::cmd {

cli::Command listCommand(Context& ctx, ListRun run) {
  auto opts = std::make_shared<ListOptions>();
  return {
      "list",
      "查看活动列表",
      "查看活动列表，默认查看我创建的活动。\n\n示例:\n  brivon list\n  brivon list -t 2\n"
      "  brivon list -p 2 -s 20\n  brivon list --status 1",
      cli::ArgRule::any(),
      {
          cli::bound("page", 'p', opts->page, "页码", "1"),
          cli::bound("size", 's', opts->size, "每页条数", "10"),
          cli::bound("type", 't', opts->type, "列表类型: 1=我创建的, 2=我参加的", "1", {"1", "2"}),
          cli::bound("status", 0, opts->status, "活动状态: 0=全部, 1=未开始, 2=已结束, 3=进行中",
                     "0", {"0", "1", "2", "3"}),
          flags::json(opts->json),
      },
      [&ctx, opts, run = std::move(run)](const cli::Invocation&) { return run(ctx, *opts); }};
}

namespace {
// The -t value for joined activities. It differs from the number sent for them, which is the
// constant below.
constexpr std::int64_t kJoinedListType = 2;
constexpr std::int64_t kJoinedRecordType = 4;

// Two lines per activity, put together first and written at once: a long
// page is a thousand rows, and each write to the stream has its cost.
void appendItem(std::string& text, const model::ActivityListItem& item) {
  text += "  [";
  text::appendDisplayValue(text, listStateName(item.ActiveState));
  text += "] ";
  // Padded after conversion for display, so the column width is that of the text really printed.
  text += text::padRight(text::displayValue(listTypeShortName(item)), 4);
  text += "  ID: ";
  text += text::padRight(std::to_string(item.ID), 8);
  text += "  ";
  text::appendDisplayValue(text, item.Name);
  text += "\n         ";
  text::appendDisplayValue(text, item.BeginTime);
  text += " ~ ";
  text::appendDisplayValue(text, item.EndTime);
  text += "  报名:";
  text += std::to_string(item.SignNum);
  text += "  浏览:";
  text += std::to_string(item.BrowseNum);
  text += "\n";
}

}  // namespace

model::ActivityListRequest listRequest(const ListOptions& opts) {
  model::ActivityListRequest request{
      .PageNum = opts.page,
      .PageSize = opts.size,
      .RecordType = opts.type == kJoinedListType ? kJoinedRecordType : 1,
  };
  if (opts.status > 0) request.ActiveState = opts.status;
  return request;
}

// The codes match the numbers of the --status flag. An unknown code stays visible: "7" reads 状态7.
std::string listStateName(std::string_view activeState) {
  if (activeState == "1") return "未开始";
  if (activeState == "2") return "已结束";
  if (activeState == "3") return "进行中";
  return "状态" + std::string(activeState);
}

std::string listTypeShortName(const model::ActivityListItem& item) {
  if (!item.ActivityTypeName.empty()) return item.ActivityTypeName;
  return activityTypeName(item.ActivityType, TypeNameStyle::Short);
}

Status runList(Context& ctx, const ListOptions& opts) {
  Result<client::Client> c = loggedInClient(ctx);
  if (!c.ok()) return c.error();
  if (opts.json) {
    auto resp = api::fetchActivityListRaw(*c, listRequest(opts));
    if (!resp.ok()) return resp.error();
    return printServiceData(ctx, resp->Data);
  }
  auto answer = api::fetchActivityList(*c, listRequest(opts));
  if (!answer.ok()) return answer.error();
  const model::ActivityList& list = answer->record;

  std::ostream& out = ctx.out;
  const char* title = opts.type == kJoinedListType ? "我参加的活动" : "我创建的活动";
  out << "\n  " << title << " (共 " << list.total << " 条)\n";
  out << kHeadingRule;
  if (list.items.empty()) {
    out << "  暂无活动\n\n";
    return Status::Ok();
  }
  std::string rows;
  for (const model::ActivityListItem& item : list.items) appendItem(rows, item);
  out << rows << "\n";
  return Status::Ok();
}

}  // namespace brivon::cmd
