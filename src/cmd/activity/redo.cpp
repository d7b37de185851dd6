#include "cmd/activity/redo.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <utility>

#include "base/display_text.h"
#include "base/text.h"
#include "cmd/shared/creation.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/names.h"
#include "cmd/shared/session.h"
#include "model/field_types.h"

namespace brivon::cmd {

cli::Command redoCommand(Context& ctx) {
  // Outlives this function through the handler's copy; the flags write into the same object.
  auto opts = std::make_shared<RedoOptions>();
  return {"redo",
          "用上次的参数再创建一个活动",
          "读取上次 brivon new / brivon create 的请求参数，直接再创建一个同配置的活动。\n\n"
          "示例:\n"
          "  brivon redo\n"
          "  brivon redo -n \"换个名字\"",
          cli::ArgRule::any(),
          {flags::name(opts->name, "覆盖活动名称"), flags::json(opts->json)},
          [&ctx, opts](const cli::Invocation&) { return runRedo(ctx, *opts); }};
}

namespace {

// A member of an object, or nullptr (textForm prints "<nil>" for it).
const json::Value* member(const json::Value& object, const char* key) {
  // Checked first so that callers may pass any value, such as a group that is a bare string. The
  // pointer returned leads into the object and is good only while that object is alive and
  // unchanged.
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Folds "absent" and "not an array" into nullptr, so callers need one test before they loop.
const json::Value* arrayMember(const json::Value& object, const char* key) {
  const json::Value* v = member(object, key);
  return v != nullptr && v->is_array() ? v : nullptr;
}

// 106 reads 通用brivon here, unlike in get; a number is read without its
// fraction. A number that names no type has an empty name; a missing or
// non-number type is unknown.
std::string redoTypeName(const json::Value* type) {
  if (type == nullptr || !type->is_number()) return "未知类型";
  // 106.9 becomes 106 and so finds its name.
  const double t = std::trunc(type->get<double>());
  for (const ActivityType known : kActivityTypes) {
    if (t == static_cast<double>(typeNumber(known))) {
      return std::string(typeName(known, TypeNameStyle::Plain));
    }
  }
  return "";
}

// Keyed by the text form of `type`, so 1 and "1" both read 文本.
std::string redoFieldTypeName(const json::Value* type) {
  // A missing type has the text form "<nil>", matches no code and reads 类型<nil>.
  const std::string key = json::textForm(type);
  for (const auto& [code, name] : model::typeNameMap) {
    if (key == std::to_string(code)) return std::string(name);
  }
  return "类型" + key;
}

// Only the number 1 means required; the text "1" does not.
bool isRequiredNumber(const json::Value* v) {
  // The type is tested before get, so a text or null value is simply not required.
  return v != nullptr && v->is_number() && v->get<double>() == 1;
}

void printChargeItems(std::ostream& out, const json::Value& record) {
  const json::Value* items = arrayMember(record, "fmActivityChargeItemVOS");
  // No heading for an absent or empty list.
  if (items == nullptr || items->empty()) return;
  out << "  收费项:\n";
  std::size_t position = 0;
  for (const json::Value& item : *items) {
    // Counted before the object check, so the number shown is the item's place in the array: if
    // the first of two entries is not an object, the second is still printed as 2.
    ++position;
    if (!item.is_object()) continue;
    out << "    " << position << ". "
        << text::displayValue(json::textForm(member(item, "itemName"))) << "  ¥"
        << json::textForm(member(item, "unitPrice"))
        << "  库存:" << json::textForm(member(item, "stock"))
        << "  购买:" << json::textForm(member(item, "minBuyNum")) << "~"
        << json::textForm(member(item, "maxBuyNum")) << "\n";
  }
}

void printFields(std::ostream& out, const json::Value& record) {
  const json::Value* groups = arrayMember(record, "signList");
  if (groups == nullptr || groups->empty()) return;
  out << "  填表项:\n";
  for (const json::Value& group : *groups) {
    const json::Value* fields = arrayMember(group, "signField");
    // Skips a group that is no object or has no field array; the remaining groups are still
    // printed.
    if (fields == nullptr) continue;
    // Starts again for each group, so two groups of two fields are numbered 1, 2, 1, 2.
    std::size_t position = 0;
    for (const json::Value& field : *fields) {
      ++position;
      if (!field.is_object()) continue;
      out << "    " << position << ". "
          << text::padRight(text::displayValue(json::textForm(member(field, "fieldName"))), 12)
          << " (" << redoFieldTypeName(member(field, "type")) << ", "
          << (isRequiredNumber(member(field, "isRequired")) ? "必填" : "选填") << ")\n";
    }
  }
}

}  // namespace

// Only reads the record. Values go through textForm, so a missing name or time is printed as
// "<nil>" instead of stopping the summary.
void printRedoSummary(std::ostream& out, const json::Value& record) {
  out << "\n  📋 用上次参数重新创建\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n"
      << "  活动名称:  " << text::displayValue(json::textForm(member(record, "name"))) << "\n"
      << "  活动类型:  " << redoTypeName(member(record, "activityType")) << "\n"
      << "  活动时间:  " << text::displayValue(json::textForm(member(record, "beginTime"))) << " ~ "
      << text::displayValue(json::textForm(member(record, "endTime"))) << "\n";
  printChargeItems(out, record);
  printFields(out, record);
  out << "\n";
}

namespace {

// The repetition itself; its reply is what --json prints.
Result<JsonReply> redoCreation(Context& ctx, const RedoOptions& opts) {
  Result<std::string> token = sessionToken(ctx);
  if (!token.ok()) return token.error();
  Result<json::Value> loaded = ctx.store.loadLastCreate();
  if (!loaded.ok()) return loaded.error();
  json::Value record = std::move(*loaded);
  // The store promises an object; checked again because writing a name
  // into anything else would break.
  if (!record.is_object()) return Error{"解析上次创建记录失败: 记录不是 JSON 对象"};
  if (!opts.name.empty()) record["name"] = opts.name;

  printRedoSummary(ctx.out, record);
  if (prompt::promptConfirm(ctx.console, "  确认创建") != 1) {
    ctx.out << "  已取消。\n";
    return JsonReply();
  }

  // A record saved from an update request still names the old activity.
  record.erase("id");
  client::Client c = makeClient(ctx, std::move(*token));
  ctx.out << "\n";
  const json::Value* name = member(record, "name");
  const std::string shareName = name != nullptr ? json::textForm(name) : std::string();
  const bool withForm = record.contains("signList");
  Result<CreatedActivity> created =
      runCreationSequence(ctx, c, model::ActivityBody(std::move(record)), withForm, shareName);
  if (!created.ok()) return created.error();
  return JsonReply(createdActivityJson(*created));
}

}  // namespace

// The lambda takes its Context as a parameter instead of capturing the outer one, so redoCreation
// writes to whichever one runWithJsonReply hands it.
Status runRedo(Context& ctx, const RedoOptions& opts) {
  return runWithJsonReply(ctx, opts.json,
                          [&opts](Context& ctx) { return redoCreation(ctx, opts); });
}

}  // namespace brivon::cmd
