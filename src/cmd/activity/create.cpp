/*
 * Builds a creation request as a generic JSON object, from flags or from a JSON file, and sends it
 * through the shared creation sequence. createCommand binds the flags to a CreateOptions that
 * runCreate reads once parsing is done. runCreate logs in first, picks one of the two builders,
 * stores the request as the last creation and then sends that same object. An error from login or
 * from building ends the run before a request is stored or the sequence starts.
 */
#include "cmd/activity/create.h"

#include <memory>

#include "cmd/activity/create_fields_flag.h"
#include "cmd/shared/activity_file.h"
#include "cmd/shared/creation.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/names.h"
#include "cmd/shared/session.h"
#include "model/activity_body.h"
#include "model/records.h"
#include "prompt/flag_time.h"

namespace brivon::cmd {

namespace {

constexpr const char* kCreateLong =
    "创建一个新的brivon活动。\n\n"
    "示例:\n"
    "  brivon create -n \"周末聚餐\" -t 106 -b \"2026-05-27 00:00:00\" -e \"2026-06-01 23:59:59\"\n"
    "  brivon create -n \"每日打卡\" -t 109 -b \"2026-05-27 00:00:00\" -e \"2026-06-30 23:59:59\" "
    "-f \"姓名,手机号\"\n"
    "  brivon create --file activity.json\n\n"
    "活动类型:\n"
    "  101 - 收费报名\n"
    "  106 - brivon报名\n"
    "  109 - 打卡brivon\n\n"
    "填表项格式（-f 参数，逗号分隔）:\n"
    "  姓名    → 文本\n"
    "  手机号  → 手机号\n"
    "  日期    → 日期\n"
    "  备注    → 多行文本\n\n"
    "  示例: -f \"姓名,手机号,备注\"\n\n"
    "JSON 文件模式（--file）:\n"
    "  使用 --file 指定 JSON 文件路径，支持完整的活动配置，包括：\n"
    "  多个填表分组、单选/多选选项、打卡配置等。\n"
    "  JSON 格式参考 examples/示例-复杂活动创建.json 或 examples/示例-打卡brivon创建.json\n"
    "  （随安装包装在 /usr/share/doc/brivon/examples/）";

}  // namespace

// The flag bindings refer to members of opts after this function has returned, so the struct is
// held by a shared_ptr that the run callback captures. ctx is captured by reference and must
// outlive the command.
cli::Command createCommand(Context& ctx) {
  auto opts = std::make_shared<CreateOptions>();
  return {"create",
          "创建brivon活动",
          kCreateLong,
          cli::ArgRule::any(),
          {
              flags::name(opts->name, "活动名称（必填）"),
              cli::bound("type", 't', opts->type,
                         "活动类型: 101=收费报名, 106=brivon报名, 109=打卡brivon", "106",
                         activityTypeNumbers()),
              flags::begin(opts->begin, "开始时间（必填，格式: 2026-05-27 00:00:00）"),
              flags::end(opts->end, "结束时间（必填，格式: 2026-06-01 23:59:59）"),
              flags::content(opts->content, "活动描述"),
              cli::bound("fields", 'f', opts->fields, "填表项，逗号分隔（如: 姓名,手机号,备注）"),
              flags::file(opts->file, "从JSON文件创建活动（支持完整配置）"),
              flags::json(opts->json),
          },
          [&ctx, opts](const cli::Invocation&) { return runCreate(ctx, *opts); }};
}

Result<json::Value> flagModeRequest(const CreateOptions& opts, std::int64_t nowMillis) {
  if (opts.name.empty()) return Error{"请指定活动名称: -n \"活动名\""};
  if (opts.begin.empty() || opts.end.empty()) {
    return Error{"请指定活动时间: -b \"开始时间\" -e \"结束时间\""};
  }
  model::CreateActivityRequest req = model::defaultCreateActivityRequest();
  req.Name = opts.name;
  req.ActivityType = opts.type;
  Result<std::string> begin = prompt::flagTime(opts.begin, "00:00:00", "开始时间");
  if (!begin.ok()) return begin.error();
  Result<std::string> end = prompt::flagTime(opts.end, "23:59:59", "结束时间");
  if (!end.ok()) return end.error();
  // The order is checked on the completed times, not on the typed text: the same bare date for
  // both gives 00:00:00 and 23:59:59 and passes. It must run before the moves below, which give up
  // the two strings.
  if (Status ordered = prompt::checkTimeOrder(*begin, *end); !ordered.ok()) return ordered.error();
  req.BeginTime = std::move(*begin);
  req.EndTime = std::move(*end);
  req.Content = opts.content;
  if (!opts.fields.empty()) {
    // The group is sent even when the list names no field at all.
    model::SignList group;
    group.SignListName = "报名信息";
    group.SignField = parseFieldsFlag(opts.fields);
    req.SignList.push_back(std::move(group));
  }
  if (activityTypeOf(opts.type) == ActivityType::ClockIn) {
    req.FmClockIn = model::dailyClockIn(nowMillis);
  }
  return model::toGeneric(req);
}

Result<json::Value> fileModeRequest(const std::string& path) {
  Result<json::Value> object = readActivityFile(path);
  if (!object.ok()) return object;
  model::ActivityBody body(std::move(*object));
  // Defaults fill keys the file lacks, so a key present with null stays null; the mark then
  // overwrites whatever isAiCreated the file held.
  body.addFileDefaults();
  body.markTypedByHand();
  return std::move(body).release();
}

Status runCreate(Context& ctx, const CreateOptions& opts) {
  return runWithJsonReply(ctx, opts.json, [&opts](Context& ctx) -> Result<JsonReply> {
    Result<client::Client> c = loggedInClient(ctx);
    if (!c.ok()) return c.error();
    // A file path wins over the flags: name, type, times, content and fields are then neither
    // checked nor merged into the request.
    Result<json::Value> made =
        opts.file.empty() ? flagModeRequest(opts, ctx.nowMillis()) : fileModeRequest(opts.file);
    if (!made.ok()) return made.error();
    const model::ActivityBody request(std::move(*made));
    // Remembered before sending, so redo works even after a failed creation;
    // a record that cannot be written never stops the creation.
    (void)ctx.store.saveLastCreate(request.object());
    // The fourth argument tells whether the request carries form groups. It looks at the presence
    // of the list, not its length, so -f "," still leads to a form call.
    Result<CreatedActivity> created =
        runCreationSequence(ctx, *c, request, request.formGroups() != nullptr, opts.name);
    if (!created.ok()) return created.error();
    return JsonReply(createdActivityJson(*created));
  });
}

}  // namespace brivon::cmd
