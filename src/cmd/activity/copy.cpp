#include "cmd/activity/copy.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/confirm.h"
#include "cmd/shared/creation.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/names.h"
#include "model/records.h"

namespace brivon::cmd {

cli::Command copyCommand(Context& ctx) {
  auto opts = std::make_shared<CopyOptions>();
  return {"copy [activityId]",
          "复制活动创建一个新的",
          "从已有活动复制配置，创建一个新的活动。\n\n示例:\n  brivon copy 45480\n"
          "  brivon copy 45480 -n \"周末聚餐第二期\"",
          cli::ArgRule::exactly(1),
          {
              flags::name(opts->name, "新活动名称（默认使用源活动名称）"),
              cli::bound("with-signlist", 0, opts->withSignList, "复制填表项（默认开启）", "true"),
              cli::bound("with-clockin", 0, opts->withClockIn,
                         "复制打卡配置（默认开启，仅打卡活动）", "true"),
              flags::json(opts->json),
          },
          [&ctx, opts](const cli::Invocation& inv) {
            // The rule of exactly one argument is checked before the handler runs, so args[0]
            // exists.
            opts->activityID = inv.args[0];
            return runCopy(ctx, *opts);
          }};
}

namespace {

model::CreateActivityRequest buildCopyRequest(const model::ActivityDetail& source,
                                              const std::string& name,
                                              std::vector<model::SignList> groups) {
  // Only the fields assigned below differ from a default request; the source's description, for
  // one, is not carried over.
  model::CreateActivityRequest req = model::defaultCreateActivityRequest();
  req.Name = name;
  req.ActivityType = source.ActivityType;
  req.BeginTime = source.BeginTime;
  req.EndTime = source.EndTime;
  req.SignList = std::move(groups);
  return req;
}

// groupCount is the number of groups in the source, even if they will not be copied: with 2 groups
// and withSignList false this prints 2, while printPlan says that the form is not copied.
void printSummary(std::ostream& out, const model::ActivityDetail& source, std::int64_t id,
                  std::size_t groupCount) {
  out << "\n  复制活动\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n";
  out << "  源活动: " << text::displayValue(source.Name) << " (ID: " << id << ")\n";
  out << "  活动类型: " << activityTypeName(source.ActivityType) << "\n";
  out << "  活动时间: " << text::displayValue(source.BeginTime) << " ~ "
      << text::displayValue(source.EndTime) << "\n";
  out << "  填表项: " << groupCount << " 个分组\n";
}

void printPlan(std::ostream& out, const model::CreateActivityRequest& req) {
  out << "\n  即将创建:\n";
  out << "    名称: " << text::displayValue(req.Name) << "\n";
  out << "    类型: " << activityTypeName(req.ActivityType) << "\n";
  out << "    时间: " << text::displayValue(req.BeginTime) << " ~ "
      << text::displayValue(req.EndTime) << "\n";
  if (req.SignList.empty()) {
    out << "    填表项: 不复制\n";
  } else {
    out << "    填表项: 复制 (" << req.SignList.size() << " 个分组)\n";
  }
  out << "\n";
}

}  // namespace

std::vector<model::SignList> copySignLists(const std::vector<model::ActivitySignList>& groups) {
  std::vector<model::SignList> copied;
  copied.reserve(groups.size());
  for (const model::ActivitySignList& group : groups) {
    model::SignList out;
    out.SignListName = group.SignListName;
    // A null list and an empty one both leave SignField unset; otherwise emplace has to create the
    // list before anything can be appended to it.
    if (group.SignField && !group.SignField->empty()) {
      out.SignField.emplace();
      for (const model::SignListDetail& f : *group.SignField) {
        out.SignField->push_back(
            model::SignField{f.FieldName, f.Type, f.IsRequired, f.Sort, f.Content});
      }
    }
    copied.push_back(std::move(out));
  }
  return copied;
}

namespace {

// The copy itself; its reply is what --json prints.
Result<JsonReply> copyActivity(Context& ctx, const CopyOptions& opts) {
  Result<FetchedActivity> fetched = fetchActivityLenient(ctx, opts.activityID);
  if (!fetched.ok()) return fetched.error();
  const model::ActivityDetail& source = fetched->record.ActivityDetail;
  const std::vector<model::ActivitySignList> sourceGroups =
      fetched->record.SignList.value_or(std::vector<model::ActivitySignList>{});
  printSummary(ctx.out, source, fetched->id, sourceGroups.size());

  std::string name = opts.name;
  if (name.empty()) {
    ctx.out << "\n";
    name = prompt::promptWithDefault(ctx.console, "新活动名称", source.Name);
  }

  model::CreateActivityRequest req = buildCopyRequest(
      source, name,
      opts.withSignList ? copySignLists(sourceGroups) : std::vector<model::SignList>{});
  const model::ActivityBody request(model::toGeneric(req));
  // Stored before the question, so that redo can still make a declined copy.
  (void)ctx.store.saveLastCreate(request.object());

  printPlan(ctx.out, req);
  if (!confirmOrCancel(ctx, "  确认创建")) return JsonReply();

  // Unlike a plain creation, a copy goes on with 0 when the ID is unreadable.
  auto created = api::createActivity(fetched->client, request, api::Use::Lenient);
  if (!created.ok()) return created.error();
  const std::int64_t newID = created->record;
  ctx.out << "\n  活动复制创建成功!\n  新活动ID: " << newID << "\n";

  if (const json::Value* groups = request.formGroups()) {
    auto form = api::saveSignList(fetched->client, {newID, *groups});
    if (form.ok()) {
      ctx.out << "  填表项设置成功\n";
    } else {
      ctx.out << "  填表项设置失败: " << text::displayValue(form.message()) << "\n";
    }
  }

  CreatedActivity result;
  result.idData = std::move(created->rawData);
  result.key = showActivityKey(ctx, fetched->client, newID);
  ctx.out << "\n";
  return JsonReply(createdActivityJson(result));
}

}  // namespace

// The lambda's ctx hides the outer one, so the copy works with the context that runWithJsonReply
// hands it.
Status runCopy(Context& ctx, const CopyOptions& opts) {
  return runWithJsonReply(ctx, opts.json,
                          [&opts](Context& ctx) { return copyActivity(ctx, opts); });
}

}  // namespace brivon::cmd
