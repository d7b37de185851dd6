#include "cmd/activity/list.h"

#include <ostream>

#include "base/text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"
#include "model/records.h"

namespace brivon::cmd {

cli::Command listCommand(Context& ctx) {
  using cli::FlagKind;
  return {
      "list",
      "查看活动列表",
      "查看活动列表，默认查看我创建的活动。\n\n示例:\n  brivon list\n  brivon list -t 2\n"
      "  brivon list -p 2 -s 20\n  brivon list --status 1",
      cli::ArgRule::any(),
      {
          {"page", 'p', FlagKind::Integer, "1", "页码"},
          {"size", 's', FlagKind::Integer, "10", "每页条数"},
          {"type", 't', FlagKind::Integer, "1", "列表类型: 1=我创建的, 2=我参加的"},
          {"status", 0, FlagKind::Integer, "0", "活动状态: 0=全部, 1=进行中, 2=已结束, 3=未开始"},
          flags::json(),
      },
      [&ctx](const cli::Invocation& inv) {
        ListOptions opts;
        opts.page = inv.flags.integer("page");
        opts.size = inv.flags.integer("size");
        opts.type = inv.flags.integer("type");
        opts.status = inv.flags.integer("status");
        opts.json = inv.flags.on("json");
        return runList(ctx, opts);
      }};
}

namespace {
constexpr std::int64_t kJoinedListType = 2;
constexpr std::int64_t kJoinedRecordType = 4;

void printItem(std::ostream& out, const model::ActivityListItem& item) {
  out << "  [" << listStateName(item.ActiveState) << "] "
      << text::padRight(listTypeShortName(item), 4)
      << "  ID: " << text::padRight(std::to_string(item.ID), 8) << "  " << item.Name << "\n";
  out << "         " << item.BeginTime << " ~ " << item.EndTime << "  报名:" << item.SignNum
      << "  浏览:" << item.BrowseNum << "\n";
}

}  // namespace

json::Value listRequestBody(const ListOptions& opts) {
  json::Value body = json::Value::object();
  if (opts.status > 0) body["activeState"] = opts.status;
  body["pageNum"] = opts.page;
  body["pageSize"] = opts.size;
  body["recordType"] = opts.type == kJoinedListType ? kJoinedRecordType : 1;
  return body;
}

Result<ActivityListData> decodeActivityList(std::string_view data) {
  // The usual pages go straight from the text into rows, no document built.
  if (model::ActivityListPage page; model::tryDecode(data, page)) {
    return ActivityListData{std::move(page.List).value_or(std::vector<model::ActivityListItem>{}),
                            page.Total};
  }
  if (std::vector<model::ActivityListItem> bare; model::tryDecode(data, bare)) {
    const auto count = static_cast<std::int64_t>(bare.size());
    return ActivityListData{std::move(bare), count};
  }
  // Anything else is parsed once and read in either shape, for the message.
  Result<json::Document> doc = json::parseDocument(data);
  if (!doc.ok()) return doc.error();
  model::ActivityListPage page;
  Status asObject = model::decodeInto(*doc, page);
  if (asObject.ok()) {
    return ActivityListData{std::move(page.List).value_or(std::vector<model::ActivityListItem>{}),
                            page.Total};
  }
  std::vector<model::ActivityListItem> bare;
  if (model::decodeInto(*doc, bare).ok()) {
    const auto count = static_cast<std::int64_t>(bare.size());
    return ActivityListData{std::move(bare), count};
  }
  return asObject.error();
}

std::string listStateName(std::string_view activeState) {
  if (activeState == "1") return "未开始";
  if (activeState == "2") return "已结束";
  if (activeState == "3") return "进行中";
  return "状态" + std::string(activeState);
}

std::string listTypeShortName(const model::ActivityListItem& item) {
  if (!item.ActivityTypeName.empty()) return item.ActivityTypeName;
  switch (item.ActivityType) {
    case 101:
      return "收费";
    case 106:
      return "brivon";
    case 109:
      return "打卡";
    default:
      return "类型" + std::to_string(item.ActivityType);
  }
}

Status runList(Context& ctx, const ListOptions& opts) {
  Result<client::Client> c = loggedInClient(ctx);
  if (!c.ok()) return c.error();
  auto resp = api::fetchActivityList(*c, listRequestBody(opts));
  if (!resp.ok()) return wrap("获取活动列表失败: ", resp.error());
  if (opts.json) return printServiceData(ctx.out, resp->Data);
  Result<ActivityListData> list = decodeActivityList(resp->Data);
  if (!list.ok()) {
    return Error{"解析活动列表失败: " + list.message() + "\n原始数据: " + resp->Data};
  }

  std::ostream& out = ctx.out;
  const char* title = opts.type == kJoinedListType ? "我参加的活动" : "我创建的活动";
  out << "\n  " << title << " (共 " << list->total << " 条)\n";
  out << "  ─────────────────────────────────────────────\n";
  if (list->items.empty()) {
    out << "  暂无活动\n\n";
    return Status::Ok();
  }
  for (const model::ActivityListItem& item : list->items) printItem(out, item);
  out << "\n";
  return Status::Ok();
}

}  // namespace brivon::cmd
