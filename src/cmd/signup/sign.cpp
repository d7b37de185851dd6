/*
 * Signs the user up for an activity, or prints the activity's form when no answers were given.
 * signCommand() ties the flags to one SignOptions, runSign() adds the JSON output mode, and
 * signAndReply() holds the order of steps: session, form, answers, review, call. Answers from
 * --field values and from a file both end as an Answers, so the review and the call are shared by
 * the two modes. A failure at one step returns its error before the next step runs, so nothing is
 * sent until the review has passed.
 */
#include "cmd/signup/sign.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "cli/value_syntax.h"
#include "cmd/shared/activity_file.h"
#include "cmd/shared/api.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"
#include "model/field_types.h"

namespace brivon::cmd {

cli::Command signCommand(Context& ctx) {
  // The run lambda's copy of this pointer keeps the options alive after the function returns, as
  // the flags are bound to their members. ctx is held by reference and has to outlive the command.
  auto opts = std::make_shared<SignOptions>();
  return {"sign [activityId]",
          "报名（代报名）",
          "为当前用户报名参加活动。\n\n"
          "用法1 - 自动构建填表项:\n"
          "  brivon sign 45522 --field \"姓名:张三\" --field \"常用电话:13800138000\" --field "
          "\"今晚吃什么:火锅\"\n"
          "  brivon sign 45522 --field \"姓名:李四\" --field \"喜欢什么花:牡丹,百合\"\n\n"
          "  多选用逗号分隔选项，单选直接填值。Windows cmd 下用冒号(:)分隔字段名和值。\n\n"
          "用法2 - JSON文件:\n"
          "  brivon sign 45522 --file sign.json\n\n"
          "  sign.json 内容示例（完整 signInfo 数组）:\n"
          "  [\n"
          "    {\"fieldName\":\"姓名\",\"type\":1,\"value\":\"张三\"},\n"
          "    {\"fieldName\":\"常用电话\",\"type\":11,\"value\":\"13800138000\"},\n"
          "    {\"fieldName\":\"今晚吃什么\",\"type\":2,\"value\":\"火锅\"},\n"
          "    {\"fieldName\":\"喜欢什么花\",\"type\":4,\"value\":[\"牡丹\",\"百合\"]}\n"
          "  ]",
          cli::ArgRule::exactly(1),
          {
              cli::bound("field", 0, opts->fields, "填表项值，格式: 字段名=值（多选用逗号分隔）"),
              flags::file(opts->file, "从JSON文件读取报名数据"),
              flags::json(opts->json),
          },
          [&ctx, opts](const cli::Invocation& inv) {
            // args[0] exists because the rule above demands exactly one argument. It stays text
            // here; loggedInClientAndID() yields the numeric id.
            opts->activityID = inv.args[0];
            return runSign(ctx, *opts);
          }};
}

namespace {

// The form: the fields of every group of the detail's top-level signList.
Result<std::vector<model::SignListDetail>> fetchSignForm(client::Client& c, std::int64_t id) {
  auto detail = api::fetchDetail(c, id, api::Use::Lenient);
  if (!detail.ok()) return detail.error();
  // The call and the JSON object inside its answer fail separately, so each has its own check
  // before the form is read.
  Result<json::Value>& data = detail->object;
  if (!data.ok()) return data.error();
  return model::signFormFields(model::detailFormGroups(*data));
}

// Two views of the same answers: `entries` becomes the request's signInfo, while `given` is only
// compared with the form.
struct Answers {
  json::Value entries;                    // the array sent
  std::vector<model::GivenAnswer> given;  // what was typed or read, for the review
};

// The answer entries as one JSON array.
Result<Answers> answersFromFields(const std::vector<model::SignListDetail>& form,
                                  const std::vector<std::string>& fields) {
  Result<model::FieldValues> values = readFieldValues(fields);
  if (!values.ok()) return values.error();
  Result<std::vector<json::Value>> entries = model::buildSignInfoFromFields(form, *values);
  if (!entries.ok()) return entries.error();
  Answers answers{json::Value(std::move(entries.value())), {}};
  // Taken from the table rather than from `fields`, so a name given twice is reviewed once, with
  // its later value: "姓名:张三" followed by "姓名:李四" leaves 李四.
  for (const auto& [name, text] : *values) answers.given.push_back({name, text});
  return answers;
}

// The file's array, and the answers among its elements: the objects with a
// text `fieldName`. The array is sent as read.
Result<Answers> answersFromFile(const std::string& path) {
  Result<json::Value> file = buildSignInfoFromFile(path);
  if (!file.ok()) return file.error();
  Answers answers{std::move(file.value()), {}};
  // Read from answers.entries, since the value in `file` has already been moved out.
  answers.given = model::givenAnswers(answers.entries);
  return answers;
}

}  // namespace

Result<model::FieldValues> readFieldValues(const std::vector<std::string>& fields) {
  model::FieldValues values;
  for (const std::string& field : fields) {
    std::optional<model::FieldArgument> split = model::splitFieldArgument(field);
    // One malformed value rejects the whole list; the values gathered so far are dropped and the
    // message quotes the argument as it was typed.
    if (!split) {
      return Error{"参数格式错误: " + cli::doubleQuoted(field) + "，应为 字段名=值 或 字段名:值"};
    }
    values[split->name] = std::move(split->value);
  }
  return values;
}

Result<json::Value> buildSignInfoFromFile(const std::string& path) {
  Result<json::Value> file = readJSONFile(path, "读取文件失败: ", "解析JSON失败: ");
  if (!file.ok()) return file.error();
  // Valid JSON of another kind is refused here: an object holding a single answer fails with its
  // kind named in the message, while an empty array passes on to the review.
  if (!file->is_array()) {
    return Error{"解析JSON失败: 文件内容不是 JSON 数组 (" +
                 std::string(json::kindName(file->type())) + ")"};
  }
  return file;
}

// Text that came from the service goes through displayValue() before it is printed. Numbering
// starts at 1, and only an IsRequired of exactly 1 adds the 必填 mark.
void printSignForm(std::ostream& out, std::int64_t id,
                   const std::vector<model::SignListDetail>& form) {
  out << "\n  活动 " << id << " 的填表项:\n";
  for (std::size_t i = 0; i < form.size(); ++i) {
    const model::SignListDetail& f = form[i];
    out << "  " << i + 1 << ". " << text::displayValue(f.FieldName) << " ["
        << model::fieldTypeNames.displayName(f.Type) << "]" << (f.IsRequired == 1 ? " (必填)" : "")
        << "\n";
    // The option list may be absent or empty; both skip the 选项 line.
    if (!f.FmFieldNumList || f.FmFieldNumList->empty()) continue;
    out << "     选项: ";
    for (std::size_t k = 0; k < f.FmFieldNumList->size(); ++k) {
      // The separator precedes every option but the first, so 牡丹 and 百合 print as "牡丹, 百合".
      out << (k == 0 ? "" : ", ") << text::displayValue((*f.FmFieldNumList)[k].Value);
    }
    out << "\n";
  }
  out << "\n  使用 --field 参数报名:\n"
      << "  brivon sign " << id << " --field \"字段名=值\" --field \"多选字段=选项1,选项2\"\n\n";
}

namespace {

// The command itself; its reply is what --json prints.
Result<JsonReply> signAndReply(Context& ctx, const SignOptions& opts) {
  // The session stays a local for the whole function because its client serves both the form
  // request and the sign-up call.
  Result<ClientAndID> session = loggedInClientAndID(ctx, opts.activityID);
  if (!session.ok()) return session.error();
  const std::int64_t id = session->id;
  Result<std::vector<model::SignListDetail>> form = fetchSignForm(session->client, id);
  if (!form.ok()) return form.error();
  // Checked before a file is read: a sign-up needs a form in every mode.
  if (form->empty()) {
    return Error{"活动 " + std::to_string(id) + " 没有填表项，无法构建报名数据"};
  }

  // Showing the form counts as success: the default reply is returned and no sign-up call is made.
  if (opts.file.empty() && opts.fields.empty()) {
    printSignForm(ctx.out, id, *form);
    return JsonReply();
  }
  // A file's values go out from where they stand: a copy recurses once per
  // nesting level.
  Result<Answers> answers =
      opts.file.empty() ? answersFromFields(*form, opts.fields) : answersFromFile(opts.file);
  if (!answers.ok()) return answers.error();
  // In --field mode 姓名, 名字 and 联系人 also give the sign-up name, so
  // they are used even when the form has no such field.
  Result<std::vector<std::string>> warnings =
      model::reviewAnswers(*form, answers->given, opts.file.empty());
  // An error from the review stops the sign-up, whereas warnings are printed to the error stream
  // and the sign-up goes on.
  if (!warnings.ok()) return warnings.error();
  for (const std::string& warning : *warnings) ctx.err << warning << "\n";

  // Serialised once, so the text shown is the very string sent. It is printed before the call and
  // so remains visible when the call fails.
  const std::string signInfo = json::write(answers->entries);
  ctx.out << "\n  活动 ID: " << id << "\n  报名数据: " << signInfo << "\n\n";
  auto resp =
      api::signUp(session->client,
                  {.ActivityID = id, .Name = model::signUpName(opts.fields), .SignInfo = signInfo});
  if (!resp.ok()) return wrap("报名失败: ", resp.error());
  ctx.out << "  报名成功! 响应: " << text::displayValue(resp->Data) << "\n\n";
  // The reply carries the data as received; the line above prints its display form.
  return JsonReply(resp->Data);
}

}  // namespace

Status runSign(Context& ctx, const SignOptions& opts) {
  return runWithJsonReply(ctx, opts.json,
                          [&opts](Context& ctx) { return signAndReply(ctx, opts); });
}

}  // namespace brivon::cmd
