/*
 * Lays out the service's raw JSON for reading and sends it to standard output. runWithJsonReply
 * joins the parts: the body talks to the person on a derived context, and its reply is printed
 * through the original one only after the body has succeeded. Without the json switch the body
 * simply runs on the caller's context.
 */
#include "cmd/shared/json_output.h"

#include <ostream>

#include "base/display_text.h"
#include "json/reindent.h"

namespace brivon::cmd {

Status printServiceData(std::ostream& out, const std::string& rawData) {
  // Empty text is not valid JSON and would fail to parse, hence the literal null.
  auto text = json::reindent(rawData.empty() ? "null" : rawData);
  if (!text.ok()) return wrap("输出JSON失败: ", text.error());
  out << *text << "\n";
  return Status::Ok();
}

void printJson(const Context& ctx, std::string_view json) {
  if (ctx.stdoutIsTerminal()) {
    ctx.rawOut << text::jsonForTerminal(json);
  } else {
    ctx.rawOut << json;
  }
}

Status printServiceData(const Context& ctx, const std::string& rawData) {
  auto text = json::reindent(rawData.empty() ? "null" : rawData);
  if (!text.ok()) return wrap("输出JSON失败: ", text.error());
  printJson(ctx, *text + "\n");
  return Status::Ok();
}

Context withHumanLinesTo(const Context& ctx, std::ostream& lines) {
  Context human{
      {prompt::Console{ctx.console.reader, lines}, lines, ctx.err, ctx.rawOut, ctx.rawErr}, ctx};
  human.picturesOnStdout = false;
  return human;
}

Status runWithJsonReply(Context& ctx, bool json,
                        const std::function<Result<JsonReply>(Context&)>& body) {
  if (!json) return body(ctx).status();
  Context human = withHumanLinesTo(ctx, ctx.err);
  Result<JsonReply> reply = body(human);
  if (!reply.ok()) return reply.error();
  // The Result is checked first, then the optional inside it; the double dereference below relies
  // on both.
  if (!reply->has_value()) return Status::Ok();
  return printServiceData(ctx, **reply);
}

}  // namespace brivon::cmd
