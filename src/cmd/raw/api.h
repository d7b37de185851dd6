// api: one service call with the login in force, for what the other
// commands do not cover; prints the answer's data for scripts.
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct ApiOptions {
  std::string path;                      // "/cli/user/info"; a query may follow
  std::string method;                    // -X: GET or POST, any case; empty: chosen
  std::vector<std::string> stringFields; // -f key=value
  std::vector<std::string> typedFields;  // -F key=value
  std::string input;                     // --input: a JSON body file, "-" standard input
  bool raw = false;                      // the answer's bytes instead of its data
};

cli::Command apiCommand(Context& ctx);

// The token in force first (sessionToken), then the request: POST when
// fields or --input are given, GET otherwise, unless --method says;
// "--method 只能是 GET 或 POST: <m>", "--input 不能与 -f/-F 一起使用",
// "--input 只能用于 POST 请求", "--input 的内容不是 JSON: %w" and the fields'
// own messages (api_fields.h) refuse before anything is sent, and so does a
// path that is no path of the service (api::callPath). With GET the fields
// become the query string, with POST the JSON body; --input is sent as it
// is. Prints the envelope's data as --json does, or with --raw the body as
// it came (shown through the display filter on a terminal). A refusal is
// the service's msg alone.
Status runApi(Context& ctx, const ApiOptions& opts);

}  // namespace brivon::cmd
