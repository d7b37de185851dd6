/*
 * Lists an activity's form fields, or adds, removes, renames or replaces them. runFields checks
 * the flag combination, logs in and picks one action. Raw JSON output and file replacement act at
 * once, while the other actions first read the current fields through fetchFields. Adding,
 * removing and renaming each build a new form from that list and send it with api::updateSignList,
 * so positions refer to the list just fetched.
 */
#include "cmd/form/fields.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/activity_file.h"
#include "cmd/shared/api.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/heading_rule.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"
#include "model/field_definition.h"
#include "model/field_types.h"
#include "model/form_rewrite.h"
#include "model/records.h"

namespace brivon::cmd {

cli::Command fieldsCommand(Context& ctx) {
  // Shared by the flag bindings and the handler, whose copy of the pointer keeps the options alive
  // once this function has returned.
  auto opts = std::make_shared<FieldsOptions>();
  return {"fields [activityId]",
          "管理活动填表项",
          "查看、添加、删除、修改活动的填表项。\n\n示例:\n"
          "  brivon fields 45480                          # 查看当前填表项\n"
          "  brivon fields 45480 --add \"性别:单选:男,女\"     # 添加单选字段\n"
          "  brivon fields 45480 --add \"备注:多行文本\"       # 添加多行文本字段（必填）\n"
          "  brivon fields 45480 --add \"是否参加:单选:是,否\" --optional  # 添加选填字段\n"
          "  brivon fields 45480 --remove 2               # 删除第2个字段\n"
          "  brivon fields 45480 --remove 1 --rename \"姓名\"  # 修改第1个字段的名称\n"
          "  brivon fields 45480 --file signlist.json      # 从JSON文件替换全部填表项",
          cli::ArgRule::exactly(1),
          {
              cli::bound("add", 0, opts->add,
                         "添加填表项，格式: \"字段名:类型\" 或 \"字段名:类型:选项1,选项2\""),
              cli::bound("remove", 0, opts->remove, "删除第N个填表项（序号从1开始）", "0"),
              cli::bound("rename", 0, opts->rename, "修改填表项名称（需配合 --remove 指定序号）"),
              flags::file(opts->file, "从JSON文件替换全部填表项"),
              cli::bound("optional", 0, opts->optional, "添加的填表项为选填（默认必填）"),
              flags::json(opts->json),
          },
          [&ctx, opts](const cli::Invocation& inv) {
            opts->activityID = inv.args[0];
            return runFields(ctx, *opts);
          }};
}

namespace {

// The definition is parsed before anything is printed or sent, so a malformed one leaves the form
// as it was.
Status addField(Context& ctx, client::Client& c, std::int64_t id,
                const std::vector<model::SignListDetail>& fields, const std::string& definition,
                bool optional) {
  Result<model::SignField> added = model::parseFieldDefinition(definition);
  if (!added.ok()) return added.error();
  // Only --optional alters the requirement here; otherwise the parsed field goes out as
  // parseFieldDefinition made it.
  if (optional) added->IsRequired = 0;
  ctx.out << "\n  📝 添加填表项: " << added->FieldName << "...\n";
  auto resp = api::updateSignList(
      c, model::formRewriteRequest(id, model::formWithAddedField(fields, *added)));
  if (!resp.ok()) return wrap("添加填表项失败: ", resp.error());
  ctx.out << "  ✅ 添加成功!\n\n";
  return Status::Ok();
}

// Needs a position of at least 1, which runFields ensures by testing for more than 0. The check
// below covers only the upper end: with three fields, 3 is accepted and 4 is refused.
Status removeField(Context& ctx, client::Client& c, std::int64_t id,
                   const std::vector<model::SignListDetail>& fields, std::int64_t position) {
  if (static_cast<std::uint64_t>(position) > fields.size()) {
    return Error{"无效的序号 " + std::to_string(position) + "，当前有 " +
                 std::to_string(fields.size()) + " 个填表项"};
  }
  const auto at = static_cast<std::size_t>(position);
  // Refers into the caller's list, which the request does not change, so the name can still be
  // printed after the field is gone from the service.
  const std::string& name = fields[at - 1].FieldName;
  ctx.out << "\n  🗑️  删除填表项 #" << position << ": " << text::displayValue(name)
          << "...\n";
  auto resp = api::updateSignList(
      c, model::formRewriteRequest(id, model::formWithRemovedField(fields, at)));
  if (!resp.ok()) return wrap("删除填表项失败: ", resp.error());
  ctx.out << "  ✅ 已删除: " << text::displayValue(name) << "\n\n";
  return Status::Ok();
}

// Takes the same 1-based position as removeField and likewise relies on runFields for the lower
// bound.
Status renameField(Context& ctx, client::Client& c, std::int64_t id,
                   const std::vector<model::SignListDetail>& fields, std::int64_t position,
                   const std::string& newName) {
  if (static_cast<std::uint64_t>(position) > fields.size()) {
    return Error{"请用 --remove 指定序号，如: --remove 1 --rename \"新名称\"。当前有 " +
                 std::to_string(fields.size()) + " 个填表项"};
  }
  const auto at = static_cast<std::size_t>(position);
  // The stored name comes from the service and passes through displayValue; the new one is the
  // user's own argument and is printed as typed.
  ctx.out << "\n  ✏️  修改填表项 #" << position << ": "
          << text::displayValue(fields[at - 1].FieldName) << " → " << newName << "...\n";
  auto resp = api::updateSignList(
      c, model::formRewriteRequest(id, model::formWithRenamedField(fields, at, newName)));
  if (!resp.ok()) return wrap("修改填表项失败: ", resp.error());
  ctx.out << "  ✅ 修改成功!\n\n";
  return Status::Ok();
}

// The file goes out as read, whatever its shape: it is meant to hold the
// array of form groups that /activity/updateActivitySignList takes.
Status replaceFields(Context& ctx, client::Client& c, std::int64_t id, const std::string& path) {
  // The two prefixes tell a file that cannot be read from one that does not parse, and either
  // failure ends the command before the service is asked to change anything.
  Result<json::Value> signList = readJSONFile(path, "读取文件失败: ", "解析JSON失败: ");
  if (!signList.ok()) return signList.error();
  ctx.out << "\n  📝 替换填表项 (活动 ID: " << id << ")...\n";
  auto resp = api::saveSignList(c, {id, std::move(*signList)});
  if (!resp.ok()) return wrap("替换填表项失败: ", resp.error());
  ctx.out << "  ✅ 填表项替换成功!\n\n";
  return Status::Ok();
}

}  // namespace

Result<std::vector<model::SignListDetail>> fetchFields(client::Client& c, std::int64_t id) {
  auto form = api::fetchForm(c, id);
  if (!form.ok()) return form.error();
  // A form without a field list counts as one with no fields, so callers need not tell the two
  // apart.
  return std::move(form->record.FieldList).value_or(std::vector<model::SignListDetail>{});
}

// Numbers the fields from 1, and these are the numbers --remove expects.
void printFields(std::ostream& out, std::int64_t id,
                 const std::vector<model::SignListDetail>& fields) {
  out << "\n  活动 ID: " << id << " 的填表项 (共 " << fields.size() << " 个)\n" << kHeadingRule;
  if (fields.empty()) out << "  暂无填表项\n";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const model::SignListDetail& f = fields[i];
    // Only a value of exactly 1 reads as required; anything else is shown as optional.
    out << "  " << i + 1 << ". " << text::displayValue(f.FieldName) << "  ["
        << model::typeNameMap.displayName(f.Type) << "] (" << (f.IsRequired == 1 ? "必填" : "选填")
        << ")\n";
    // Other types have no options to list, so their content is not read.
    if (!model::isChoiceType(f.Type)) continue;
    // Content that does not yield options drops the options line but keeps the field in the list.
    if (auto options = model::readContentOptions(f.Content)) {
      out << "     选项: ";
      for (std::size_t k = 0; k < options->size(); ++k) {
        out << (k == 0 ? "" : ", ") << text::displayValue((*options)[k].Value);
      }
      out << "\n";
    }
  }
  out << "\n";
}

Status runFields(Context& ctx, const FieldsOptions& opts) {
  // --rename is not tested here, yet it cannot pass beside --json: with a position this check
  // refuses it, and without one the next check does. Both run before the login.
  if (opts.json && (!opts.file.empty() || !opts.add.empty() || opts.remove > 0)) {
    return Error{"--json 不能与 --add、--remove、--file 同时使用"};
  }
  // A new name without the position it is for would be dropped unseen.
  if (opts.file.empty() && !opts.rename.empty() && opts.remove <= 0) {
    return Error{std::string(kRenameNeedsPosition)};
  }
  Result<ClientAndID> session = loggedInClientAndID(ctx, opts.activityID);
  if (!session.ok()) return session.error();
  client::Client& c = session->client;
  if (opts.json) {
    // The reply goes out as received, without being decoded into records first.
    auto resp = api::fetchFormRaw(c, session->id);
    if (!resp.ok()) return resp.error();
    return printServiceData(ctx, resp->Data);
  }
  // Handled ahead of the fetch because a full replacement does not depend on the current fields. A
  // file also takes precedence over --add, --remove and --rename.
  if (!opts.file.empty()) return replaceFields(ctx, c, session->id, opts.file);

  Result<std::vector<model::SignListDetail>> fields = fetchFields(c, session->id);
  if (!fields.ok()) return fields.error();
  // Has to come before the plain removal, since both use opts.remove: in the other order,
  // "--remove 1 --rename" would delete the first field instead of renaming it.
  if (!opts.rename.empty() && opts.remove > 0) {
    return renameField(ctx, c, session->id, *fields, opts.remove, opts.rename);
  }
  if (opts.remove > 0) return removeField(ctx, c, session->id, *fields, opts.remove);
  if (!opts.add.empty()) return addField(ctx, c, session->id, *fields, opts.add, opts.optional);
  // Reached when no change was asked for, which makes listing the default action.
  printFields(ctx.out, session->id, *fields);
  return Status::Ok();
}

}  // namespace brivon::cmd
