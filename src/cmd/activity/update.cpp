/*
 * Registers the update command and carries it out in one of two modes. runUpdate logs in, parses
 * the ID, then either sends a JSON file through updateFromFile or lays the flags over the fetched
 * detail through updateFromFlags. Flag mode completes the times, fetches, merges with
 * mergeUpdateBody, checks the order of the times and saves once. File mode never fetches the
 * detail, and may follow the save with a form call and a clock-in call. Both modes hand back the
 * raw data of the save, which runUpdate wraps as the JSON reply.
 */
#include "cmd/activity/update.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/activity_file.h"
#include "cmd/shared/api.h"
#include "cmd/shared/confirm.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"
#include "model/records.h"
#include "prompt/flag_time.h"

namespace brivon::cmd {

cli::Command updateCommand(Context& ctx) {
  // The flag bindings and the handler share this one object, and the handler's copy of the pointer
  // keeps it alive after this function returns.
  auto opts = std::make_shared<UpdateOptions>();
  return {
      "update [activityId]",
      "修改活动",
      "修改已有的活动信息。\n\n示例:\n  brivon update 45480 -n \"新名称\"\n"
      "  brivon update 45480 -b \"2026-06-01 00:00:00\" -e \"2026-06-30 23:59:59\"\n"
      "  brivon update 45480 -n \"新名称\" -c \"新描述\"\n"
      "  brivon update 45480 --file update.json    # 用JSON文件修改（支持填表项、打卡配置等）\n\n"
      "JSON文件模式支持修改:\n  - 活动基本信息（名称、时间、描述等）\n  - 填表项（signList）\n"
      "  - 打卡配置（fmClockIn，仅打卡活动）\n  - 收费项（fmActivityChargeItemVOS）",
      cli::ArgRule::exactly(1),
      {
          flags::name(opts->name, "修改活动名称"),
          flags::begin(opts->begin, "修改开始时间"),
          flags::end(opts->end, "修改结束时间"),
          flags::content(opts->content, "修改活动描述"),
          flags::file(opts->file, "从JSON文件修改（支持填表项、打卡配置等）"),
          flags::json(opts->json),
      },
      [&ctx, opts](const cli::Invocation& inv) {
        opts->activityID = inv.args[0];
        return runUpdate(ctx, *opts);
      }};
}

namespace {
constexpr const char* kNothingToChange =
    "请至少指定一个修改项: -n 名称, -b 开始时间, -e 结束时间, -c 描述\n"
    "或使用 --file 从JSON文件修改（支持填表项、打卡配置等）";

// Empty times stay empty, because empty means no change. A bare begin gets 00:00:00 and a bare end
// 23:59:59, so "-e 2026-06-30" becomes 2026-06-30 23:59:59.
Status completeTimes(UpdateOptions& opts) {
  if (!opts.begin.empty()) {
    Result<std::string> begin = prompt::flagTime(opts.begin, "00:00:00", "开始时间");
    if (!begin.ok()) return begin.error();
    opts.begin = std::move(*begin);
  }
  if (!opts.end.empty()) {
    Result<std::string> end = prompt::flagTime(opts.end, "23:59:59", "结束时间");
    if (!end.ok()) return end.error();
    opts.end = std::move(*end);
  }
  return Status::Ok();
}

// Returns the raw `data` of the update call.
Result<std::string> updateFromFlags(Context& ctx, client::Client& c, std::int64_t id,
                                    const UpdateOptions& opts) {
  auto detail = api::fetchDetail(c, id, api::Use::Lenient);
  if (!detail.ok()) return detail.error();
  Result<json::Value>& data = detail->object;
  if (!data.ok()) return data.error();
  // Checked before merging, since mergeUpdateBody would quietly fall back to an empty activity and
  // the save would then carry little more than defaults.
  if (model::detailActivity(*data) == nullptr) return Error{"活动详情数据格式异常"};

  const model::ActivityBody body = mergeUpdateBody(std::move(data.value()), opts, id);
  // The times as they will stand, a new one against the one kept.
  if (Status ordered = prompt::checkTimeOrder(body.beginTime(), body.endTime()); !ordered.ok()) {
    return ordered.error();
  }
  auto resp = api::saveActivity(c, body);
  if (!resp.ok()) return wrap("修改活动失败: ", resp.error());
  std::ostream& out = ctx.out;
  out << "\n  ✅ 活动修改成功! (ID: " << id << ")\n";
  if (!opts.name.empty()) out << "  名称: " << opts.name << "\n";
  if (!opts.begin.empty()) out << "  开始时间: " << opts.begin << "\n";
  if (!opts.end.empty()) out << "  结束时间: " << opts.end << "\n";
  printResponseLine(out, resp->Data);
  out << "\n";
  return resp->Data;
}

}  // namespace

model::ActivityBody mergeUpdateBody(json::Value detailData, const UpdateOptions& opts,
                                    std::int64_t id) {
  // Must outlive the conditional below, which may bind to it when the detail holds no activity.
  json::Value none = json::Value::object();
  json::Value* activity = model::detailActivity(detailData);
  model::ActivityBody body(detailOverCreationDefaults(activity != nullptr ? *activity : none));
  // An empty flag keeps what the detail or the defaults gave, so a flag cannot clear a member.
  if (!opts.name.empty()) body.setName(opts.name);
  if (!opts.begin.empty()) body.setBeginTime(opts.begin);
  if (!opts.end.empty()) body.setEndTime(opts.end);
  if (!opts.content.empty()) body.setContent(opts.content);
  // Comes after the detail's members, so an object in clockInfo replaces an fmClockIn the activity
  // itself carried, while null or an array leaves that one in place.
  if (json::Value* clock = model::detailClockIn(detailData)) body.setClockIn(std::move(*clock));
  // Set last so that the ID from the command line wins over any id inside the detail.
  body.setID(id);
  return body;
}

Result<std::string> updateFromFile(Context& ctx, client::Client& c, std::int64_t id,
                                   const std::string& path) {
  Result<json::Value> file = readActivityFile(path);
  if (!file.ok()) return file.error();
  model::ActivityBody body(std::move(file.value()));
  body.addFileDefaults();
  // Replaces an id written in the file, so a file holding "id":1 still changes the activity named
  // on the command line.
  body.setID(id);

  std::ostream& out = ctx.out;
  out << "\n  📝 正在修改活动 (ID: " << id << ")...\n";
  auto resp = api::saveActivity(c, body);
  // Returning here keeps the form and clock-in calls from running after a failed save.
  if (!resp.ok()) return wrap("修改活动失败: ", resp.error());
  out << "  ✅ 活动基本信息更新成功\n";

  // The form and the clock-in settings have endpoints of their own; their
  // failures leave the activity updated, so they only warn.
  if (const json::Value* groups = body.formGroups()) {
    auto form = api::saveSignList(c, {id, *groups});
    if (form.ok()) {
      out << "  ✅ 填表项更新成功\n";
    } else {
      out << "  ⚠️  填表项更新失败: " << text::displayValue(form.message()) << "\n";
    }
  }
  // Runs whether or not the form call succeeded, and a null fmClockIn counts as present.
  if (const json::Value* clockIn = body.clockIn()) {
    auto clock = api::saveClockIn(c, {*clockIn, id});
    if (clock.ok()) {
      out << "  ✅ 打卡配置更新成功\n";
    } else {
      out << "  ⚠️  打卡配置更新失败: " << text::displayValue(clock.message()) << "\n";
    }
  }
  printResponseLine(out, resp->Data);
  out << "\n";
  return resp->Data;
}

Status runUpdate(Context& ctx, const UpdateOptions& opts) {
  // The inner ctx hides the outer one on purpose of use: lines written below go to the streams
  // runWithJsonReply passes in.
  return runWithJsonReply(ctx, opts.json, [&opts](Context& ctx) -> Result<JsonReply> {
    Result<ClientAndID> session = loggedInClientAndID(ctx, opts.activityID);
    if (!session.ok()) return session.error();
    // A file wins over the flags.
    if (!opts.file.empty()) {
      Result<std::string> data = updateFromFile(ctx, session->client, session->id, opts.file);
      if (!data.ok()) return data.error();
      return JsonReply(std::move(*data));
    }
    if (!opts.anyChange()) return Error{kNothingToChange};
    // Bare dates completed as create completes them; impossible ones refused
    // before anything is fetched.
    UpdateOptions completed = opts;
    // Works on the copy because opts is const. The same copy feeds the merge and the echo, so the
    // user sees the completed times.
    if (Status times = completeTimes(completed); !times.ok()) return times.error();
    Result<std::string> data = updateFromFlags(ctx, session->client, session->id, completed);
    if (!data.ok()) return data.error();
    return JsonReply(std::move(*data));
  });
}

}  // namespace brivon::cmd
