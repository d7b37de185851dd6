/*
 * Creates a new activity from the type, times and, if wanted, the form of an existing one. The
 * source detail is fetched and summarised, a request is built from it and stored, and only after
 * the user agrees is it posted. The form then goes out in a second call that needs the ID returned
 * by the first, so the order of the two calls is fixed. Failures up to the creation end the
 * command; a later form failure is only reported.
 */
#include "cmd/copy.h"

#include <ostream>

#include "cmd/activity_common.h"
#include "cmd/control_steps.h"
#include "cmd/creation.h"
#include "model/records.h"

namespace brivon::cmd {

namespace {

// Starts from the default request and overwrites five members, so every other setting of the copy
// has its default value and not the source's.
model::CreateActivityRequest buildCopyRequest(const model::ActivityDetail& source,
                                              const std::string& name,
                                              std::vector<model::SignList> groups) {
  model::CreateActivityRequest req = model::DefaultCreateActivityRequest();
  req.Name = name;
  req.ActivityType = source.ActivityType;
  req.BeginTime = source.BeginTime;
  req.EndTime = source.EndTime;
  req.SignList = std::move(groups);
  return req;
}

void printSummary(std::ostream& out, const model::ActivityDetail& source, std::int64_t id,
                  std::size_t groupCount) {
  out << "\n  复制活动\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n";
  out << "  源活动: " << source.Name << " (ID: " << id << ")\n";
  out << "  活动类型: " << activityTypeName(source.ActivityType) << "\n";
  out << "  活动时间: " << source.BeginTime << " ~ " << source.EndTime << "\n";
  out << "  填表项: " << groupCount << " 个分组\n";
}

void printPlan(std::ostream& out, const model::CreateActivityRequest& req) {
  out << "\n  即将创建:\n";
  out << "    名称: " << req.Name << "\n";
  out << "    类型: " << activityTypeName(req.ActivityType) << "\n";
  out << "    时间: " << req.BeginTime << " ~ " << req.EndTime << "\n";
  // An empty list has two causes that read the same here: the form was switched off, or the source
  // has no groups.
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
    // A missing field list and an empty one both leave out.SignField unset, so such a group is
    // copied with its name alone. A group with two fields gets a list of two, in the same order.
    if (group.SignField && !group.SignField->empty()) {
      out.SignField.emplace();
      for (const model::SignListDetail& f : *group.SignField) {
        // Only these five members of a field are carried over; the rest of the source record stays
        // behind.
        out.SignField->push_back(
            model::SignField{f.FieldName, f.Type, f.IsRequired, f.Sort, f.Content});
      }
    }
    copied.push_back(std::move(out));
  }
  return copied;
}

Status runCopy(Context& ctx, const Globals& g, const std::vector<std::string>& args,
               const CopyOptions& opts) {
  Result<FetchedActivity> a = fetchActivityLenient(ctx, g, args);
  if (!a.ok()) return a.error();
  // Refers into `a`, which therefore has to stay alive and unmoved until the last use of source.
  const model::ActivityDetail& source = a->data.ActivityDetail;
  // An absent form counts as no groups: the summary then shows 0 and copySignLists returns an
  // empty list.
  const std::vector<model::ActivitySignList> sourceGroups =
      a->data.SignList.value_or(std::vector<model::ActivitySignList>{});
  printSummary(ctx.out, source, a->id, sourceGroups.size());

  std::string name = opts.name;
  // The question comes only without --name, and offers the source's name as its default.
  if (name.empty()) {
    ctx.out << "\n";
    name = prompt::promptWithDefault(ctx.console, "新活动名称", source.Name);
  }

  model::CreateActivityRequest req = buildCopyRequest(
      source, name,
      opts.withSignList ? copySignLists(sourceGroups) : std::vector<model::SignList>{});
  // One JSON value serves the stored record, the creation call and the form call, so all three
  // carry the same groups.
  const json::Value request = model::toGeneric(req);
  // Stored before the question, so that redo can still make a declined copy.
  (void)ctx.store.SaveLastCreate(request);

  printPlan(ctx.out, req);
  // Declining is a normal end and not an error, hence Ok.
  if (!confirmOrCancel(ctx, "  确认创建")) return Status::Ok();

  auto created = a->client.Post(kUpdateActivityPath, request);
  if (!created.ok()) return wrap("创建活动失败: ", created.error());
  // Unlike a plain creation, a copy goes on with 0 when the ID is unreadable.
  const Result<std::int64_t> parsedID = parseCreatedID(created->Data);
  const std::int64_t newID = parsedID.ok() ? *parsedID : 0;
  ctx.out << "\n  活动复制创建成功!\n  新活动ID: " << newID << "\n";

  // The groups already went out in the creation body and are sent again here under the new ID. The
  // activity exists by now, so a failure is printed and the command still ends with Ok.
  if (request.contains("signList")) {
    auto form = a->client.Post(kUpdateSignListPath, signListBody(newID, request.at("signList")));
    if (form.ok()) {
      ctx.out << "  填表项设置成功\n";
    } else {
      ctx.out << "  填表项设置失败: " << form.message() << "\n";
    }
  }

  showActivityKey(ctx, a->client, newID);
  ctx.out << "\n";
  return Status::Ok();
}

}  // namespace brivon::cmd
