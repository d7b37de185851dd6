// --json: a command prints the service's `data` of its call for scripts
// (`brivon list --json | jq`), laid out for reading but otherwise exactly
// as received, and nothing else. Commands that change something keep
// talking to the person on standard error meanwhile.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "cmd/context.h"

namespace brivon::cmd {

// `rawData` indented by two spaces, keys in the order received, numbers
// as spelled, then a line break; absent data prints null. Fails with
// "输出JSON失败: %w" only for data nested beyond the parser's limit.
Status printServiceData(std::ostream& out, const std::string& rawData);

// Machine output on ctx.rawOut: `json` (a JSON text) as it is, or through
// text::jsonForTerminal when standard output is a terminal. Every JSON text
// meant for standard output is printed here.
void printJson(const Context& ctx, std::string_view json);

// printServiceData onto ctx.rawOut by way of printJson.
Status printServiceData(const Context& ctx, const std::string& rawData);

// `ctx` with its human lines (everything written to `out` and the
// console's questions) sent to `lines` instead; input, `err` and every
// other member stay as they are, except that no picture is drawn on
// standard output (picturesOnStdout). A command whose standard output is
// reserved for JSON runs on such a copy; its Facilities are ctx's.
Context withHumanLinesTo(const Context& ctx, std::ostream& lines);

// What a command that changes something hands back for --json: a JSON text
// (the raw `data` of its call, or one of its own), or nullopt when it
// changed nothing (declined, cancelled, nothing to do).
using JsonReply = std::optional<std::string>;

// Without `json`, runs `body` on `ctx` and returns its status: the
// command's output is exactly what it always was. With `json`, runs `body`
// on a copy of `ctx` whose human lines (results, notices, warnings and
// questions) go to ctx.err, answers still being read from standard input;
// then prints the reply to ctx.rawOut as printServiceData(ctx, ...) does, so
// standard output holds that JSON alone, byte for byte off a terminal. A nullopt reply prints nothing; a failure
// is returned unchanged, with nothing printed on ctx.out.
Status runWithJsonReply(Context& ctx, bool json,
                        const std::function<Result<JsonReply>(Context&)>& body);

}  // namespace brivon::cmd
