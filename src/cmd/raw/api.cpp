/*
 * Sends one request to a path the user names and prints what comes back. apiCommand binds the
 * flags to a shared ApiOptions, and its handler adds the path and calls runApi. That settles
 * login, flag conflicts and method first, then reads the fields or the input, so that a refusal
 * costs no request. The fields end up in the query or in the JSON body, and api::callPath sends
 * the result.
 */
#include "cmd/raw/api.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "base/text.h"
#include "cmd/raw/api_fields.h"
#include "cmd/shared/api.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"
#include "platform/platform.h"

namespace brivon::cmd {

cli::Command apiCommand(Context& ctx) {
  // Shared because the flags write into this object after the function has returned; the handler's
  // copy of the pointer keeps it alive until then.
  auto opts = std::make_shared<ApiOptions>();
  return {"api [path]",
          "调用服务接口（供脚本使用）",
          "用当前登录调用一次服务接口，打印应答中的 data（JSON 格式）。用于其他命令没有覆盖的"
          "操作。\n\n路径以 / 开头，可带查询串，接在服务地址之后；不接受完整地址。有字段或 "
          "--input 时用 POST，否则用 GET；GET 时字段加入查询串。\n\n示例:\n"
          "  brivon api /cli/user/info\n"
          "  brivon api /activity/activityDetail -F activityId=45480",
          cli::ArgRule::exactly(1),
          {
              cli::bound("method", 'X', opts->method, "请求方法: GET 或 POST", "",
                         {"GET", "POST"}),
              cli::bound("raw-field", 'f', opts->stringFields,
                         "添加字符串字段 key=value（a.b=1 表示嵌套）"),
              cli::bound("field", 'F', opts->typedFields,
                         "添加字段 key=value: true、false、null 和数字按 JSON 类型发送，"
                         "@文件 以文件内容为字符串"),
              cli::bound("input", 0, opts->input,
                         "请求体取自 JSON 文件，原样发送（- 为标准输入），不能与 -f/-F 同用"),
              cli::bound("raw", 0, opts->raw, "原样打印服务的应答，而不只是其中的 data"),
          },
          [&ctx, opts](const cli::Invocation& inv) {
            // The argument rule guarantees exactly one element, so the index is valid.
            opts->path = inv.args[0];
            return runApi(ctx, *opts);
          }};
}

namespace {

// Standard input as lines, joined by line feeds: the JSON text of
// `--input -`. No larger than a file would be allowed to be.
Result<std::string> readStandardInput(Context& ctx) {
  std::string text;
  std::string line;
  bool first = true;
  // readLine delivers lines without their line feed, so a final one is lost: "{}\n" becomes "{}".
  // Line feeds between lines are put back.
  while (ctx.console.reader.readLine(line)) {
    if (!first) text += '\n';
    first = false;
    text += line;
    // Tested after every line, so endless input stops soon after the limit; exactly the limit is
    // still accepted.
    if (text.size() > platform::kMaxInputFileBytes) {
      return Error{"读取标准输入失败: 超过 " + std::to_string(platform::kMaxInputFileBytes) +
                   " 字节上限"};
    }
  }
  return text;
}

Result<std::string> readInput(Context& ctx, const std::string& input) {
  Result<std::string> text =
      input == "-" ? readStandardInput(ctx) : platform::readFile(input);
  if (!text.ok()) return wrap("读取 --input 失败: ", text.error());
  // Parsed only to refuse bad JSON. The text itself is returned, so spacing, key order and number
  // spelling reach the service unchanged.
  if (Result<json::Value> parsed = json::parse(*text); !parsed.ok()) {
    return wrap("--input 的内容不是 JSON: ", parsed.error());
  }
  return text;
}

// Fields from -f come before those from -F, whatever their order on the command line; a GET query
// shows this order. The first bad argument ends the reading.
Result<std::vector<ApiField>> readFields(const ApiOptions& opts) {
  std::vector<ApiField> fields;
  for (const std::string& arg : opts.stringFields) {
    Result<ApiField> f = stringField(arg);
    if (!f.ok()) return f.error();
    fields.push_back(std::move(*f));
  }
  for (const std::string& arg : opts.typedFields) {
    Result<ApiField> f = typedField(arg);
    if (!f.ok()) return f.error();
    fields.push_back(std::move(*f));
  }
  return fields;
}

}  // namespace

Status runApi(Context& ctx, const ApiOptions& opts) {
  // Comes first, so without a login the user is told that, even if the path or the flags are wrong
  // too.
  Result<client::Client> c = loggedInClient(ctx);
  if (!c.ok()) return c.error();

  const bool hasFields = !opts.stringFields.empty() || !opts.typedFields.empty();
  // An empty --input counts as not given.
  const bool hasInput = !opts.input.empty();
  if (hasFields && hasInput) return Error{"--input 不能与 -f/-F 一起使用"};
  const std::string asked = text::asciiLower(opts.method);
  if (!asked.empty() && asked != "get" && asked != "post") {
    return Error{"--method 只能是 GET 或 POST: " + text::displayValue(opts.method)};
  }
  // Without --method, fields or input select POST and nothing selects GET. A given method wins:
  // "-X get -f a=1" is a GET with ?a=1.
  const std::string method =
      asked.empty() ? (hasFields || hasInput ? "POST" : "GET") : (asked == "get" ? "GET" : "POST");
  if (hasInput && method == "GET") return Error{"--input 只能用于 POST 请求"};

  // Read for both methods, since -F may have to load a file and a failure there must stop the
  // command before sending.
  Result<std::vector<ApiField>> fields = readFields(opts);
  if (!fields.ok()) return fields.error();
  std::string path = opts.path;
  std::string body;
  if (method == "GET") {
    path = withQuery(std::move(path), *fields);
  } else if (hasInput) {
    Result<std::string> input = readInput(ctx, opts.input);
    if (!input.ok()) return input.error();
    body = std::move(*input);
  } else if (hasFields) {
    // Duplicate and conflicting keys are refused only here; a GET query may repeat a key. A POST
    // with neither fields nor input keeps an empty body.
    Result<json::Value> object = fieldsBody(*fields);
    if (!object.ok()) return object.error();
    body = json::write(*object);
  }

  Result<client::Client::RawAnswer> answer = api::callPath(*c, method, path, body);
  // A failed call returns before --raw is looked at, so a refused answer is not printed in either
  // form.
  if (!answer.ok()) return answer.error();
  if (!opts.raw) return printServiceData(ctx, answer->envelope.Data);
  // The bytes as they came for a pipe or a file; on a terminal, the machine
  // output rule escapes what the terminal would obey.
  printJson(ctx, answer->body);
  ctx.rawOut << std::flush;
  return Status::Ok();
}

}  // namespace brivon::cmd
