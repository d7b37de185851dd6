#include "cmd/wizard/edit.h"

#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/names.h"
#include "cmd/shared/session.h"
#include "cmd/wizard/edit_changes.h"
#include "cmd/wizard/form_menu.h"
#include "model/form_objects.h"
#include "model/records.h"

namespace brivon::cmd {

namespace {

constexpr const char* kEditLong =
    "交互式引导修改已有的活动，支持修改名称、时间、描述、填表项等。\n\n"
    "示例:\n"
    "  brivon edit 45480\n\n"
    "会逐步展示当前值并询问是否修改，回车跳过保持原值。";

}  // namespace

cli::Command editCommand(Context& ctx) {
  return {"edit [activityId]",
          "交互式修改活动",
          kEditLong,
          cli::ArgRule::exactly(1),
          {},
          [&ctx](const cli::Invocation& inv) { return runEdit(ctx, EditOptions{inv.args.at(0)}); }};
}

namespace {

// The activity as fetched once at the start: the record the dialogue reads
// and the detail's own object, which the update sends back.
struct CurrentActivity {
  model::ActivityDetailData record;
  json::Value activityDetail;  // null when the data has no such object
};

Result<CurrentActivity> fetchActivity(client::Client& c, std::int64_t id) {
  auto answer = api::fetchDetail(c, id, api::Use::Required);
  if (!answer.ok()) return answer.error();
  CurrentActivity fetched;
  fetched.record = std::move(answer->record);
  // The data decoded, so it is an object or null (an empty object here).
  if (json::Value* activity = model::detailActivity(*answer->object)) {
    fetched.activityDetail = std::move(*activity);
  }
  return fetched;
}

// Every group's fields in order, and the first group's name.
wizard::WorkingForm workingFormOf(const model::ActivityDetailData& data, std::string& groupName) {
  wizard::WorkingForm form;
  const bool anyGroup = data.SignList && !data.SignList->empty();
  groupName = anyGroup ? data.SignList->front().SignListName : "报名信息";
  if (!anyGroup) return form;
  for (const model::ActivitySignList& group : *data.SignList) {
    if (!group.SignField) continue;
    form.fields.insert(form.fields.end(), group.SignField->begin(), group.SignField->end());
  }
  return form;
}

void printHeader(std::ostream& out, const model::ActivityDetail& d) {
  out << "\n  ✏️  交互式修改活动\n  "
         "━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n"
      << "  当前活动: " << text::displayValue(d.Name) << " (ID: " << d.ID << ", "
      << activityTypeName(d.ActivityType, TypeNameStyle::Plain) << ")\n"
      << "  提示: 直接回车跳过 = 保持原值不变\n\n";
}

// A new begin or end time, asked again while it names no real moment or
// lies before `notBefore`. Keeping the current value (Enter) is allowed
// whatever its form; only when `notBefore` is a changed begin is a kept
// end still held against it.
std::string askEditedTime(prompt::Console& console, std::string_view question,
                          const std::string& current, std::string_view defaultTime,
                          platform::Date today, const std::string& notBefore,
                          bool notBeforeChanged) {
  return prompt::promptCheckedWithDefault<std::string>(
      console, question, current, [&](const std::string& answer) {
        std::string time = prompt::parseSmartTime(answer, defaultTime, today);
        std::string problem = prompt::timeProblem(time, notBefore);
        if (answer == current && !(notBeforeChanged && problem == prompt::kEndBeforeBegin)) {
          problem.clear();
        }
        return prompt::Checked<std::string>{std::move(time), std::move(problem)};
      });
}

wizard::EditedBasics askBasics(Context& ctx, const model::ActivityDetail& d) {
  prompt::Console& console = ctx.console;
  std::ostream& out = ctx.out;
  wizard::EditedBasics edited;
  edited.name = prompt::promptWithDefault(console, "📌 活动名称", d.Name);
  out << "\n";
  edited.description = prompt::promptWithDefault(console, "📌 活动描述（回车跳过）", "");
  out << "\n";
  out << "  📌 活动时间:\n"
      << "     当前: " << text::displayValue(d.BeginTime) << " ~ " << text::displayValue(d.EndTime)
      << "\n"
      << "     输入示例: 今天 / 明天 / +7(7天后后) / 06-15 / 2026-06-15\n";
  const platform::Date today = ctx.today();
  edited.begin = askEditedTime(console, "  开始时间", d.BeginTime, "00:00:00", today, {}, false);
  edited.end = askEditedTime(console, "  结束时间", d.EndTime, "23:59:59", today, edited.begin,
                             edited.begin != d.BeginTime);
  return edited;
}

// Sends what the user confirmed: the basic data always, the form only when
// it changed and still holds a field.
Status submit(Context& ctx, client::Client& c, std::int64_t id, CurrentActivity& fetched,
              const wizard::EditedBasics& edited, const wizard::WorkingForm& form,
              const std::string& groupName) {
  std::ostream& out = ctx.out;
  const model::ActivityBody body = wizard::editUpdateBody(
      std::move(fetched.activityDetail), fetched.record.ActivityDetail.ActivityType, edited, id);
  auto resp = api::saveActivity(c, body);
  if (!resp.ok()) return wrap("修改活动失败: ", resp.error());
  out << "  ✅ 活动基本信息已更新\n";

  if (form.fieldsChanged && !form.fields.empty()) {
    auto sent = api::updateSignList(
        c, model::formRewriteRequest(id, model::formFieldObjects(form.fields), groupName));
    if (sent.ok()) {
      out << "  ✅ 填表项已更新\n";
    } else {
      out << "  ⚠️  填表项更新失败: " << text::displayValue(sent.message()) << "\n";
    }
  }
  out << "\n  🎉 活动 " << id << " 修改完成!\n\n";
  return Status::Ok();
}

}  // namespace

Status runEdit(Context& ctx, const EditOptions& opts) {
  Result<ClientAndID> session = loggedInClientAndID(ctx, opts.activityID);
  if (!session.ok()) return session.error();
  Result<CurrentActivity> fetched = fetchActivity(session->client, session->id);
  if (!fetched.ok()) return fetched.error();
  const model::ActivityDetail& current = fetched->record.ActivityDetail;
  std::ostream& out = ctx.out;

  printHeader(out, current);
  wizard::EditedBasics edited = askBasics(ctx, current);
  out << "\n  ── 填表项管理 ──\n";
  std::string groupName;
  wizard::WorkingForm form = workingFormOf(fetched->record, groupName);
  wizard::printCurrentForm(out, form.fields);
  if (Status s = wizard::runFormMenu(ctx.console, form); !s.ok()) return s;
  out << "\n";
  edited.confirmWord =
      prompt::promptWithDefault(ctx.console, "📌 报名按钮文案", current.ConfirmWord);

  wizard::printEditSummary(out, current, edited, form);
  if (!form.fieldsChanged && !wizard::basicsChanged(current, edited)) {
    out << "  没有任何修改，退出。\n";
    return Status::Ok();
  }
  if (prompt::promptConfirm(ctx.console, "  确认提交修改") != 1) {
    out << "  已取消修改。\n";
    return Status::Ok();
  }
  out << "\n";
  return submit(ctx, session->client, session->id, *fetched, edited, form, groupName);
}

}  // namespace brivon::cmd
