// The session steps nearly every command begins with: the token in force
// (BRIVON_TOKEN, else the stored login), then the activity ID where the
// command takes one, then the service client for this run's server and
// appid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "client/client.h"
#include "cmd/context.h"

namespace brivon::cmd {

// The hosted service: --server's default when BRIVON_SERVER is not set, and
// where a stored login without server_url belongs.
inline constexpr const char* kDefaultServer = "https://api.brivon.cn";

// Strict: optional sign, decimal digits, within int64; "活动ID必须是数字".
Result<std::int64_t> parseActivityID(std::string_view text);

// Lenient: anything that is not a decimal integer is 0; out of range gives
// the nearest int64 limit.
std::int64_t lenientActivityID(std::string_view text);

// The server the run's environment names: BRIVON_SERVER when set and not
// empty, else the built-in one. --server stands for it when not given, and
// a BRIVON_TOKEN belongs to it.
std::string environmentServer(const Context& ctx);

// BRIVON_TOKEN when set and not empty: the login in force for every command
// that needs one, ahead of the stored login (which is then neither read nor
// written). nullopt otherwise.
std::optional<std::string> environmentToken(const Context& ctx);

// The one line login and logout write on standard error when BRIVON_TOKEN
// is set: they work on the stored login, which that token overrides.
inline constexpr const char* kEnvironmentTokenNote =
    "注意: 已设置 BRIVON_TOKEN，命令使用它而不是保存的登录";

// A client for this run's server and appid. When BRIVON_TOKEN is in force,
// a refusal of a (non-empty) token as expired or invalid says where the
// token came from: "<msg>（令牌来自 BRIVON_TOKEN）".
client::Client makeClient(Context& ctx, std::string token);

// The token in force for this run's server (ctx.server). A token goes only
// where it came from.
//
// BRIVON_TOKEN when set and not empty: "BRIVON_TOKEN 含有控制字符，拒绝使用"
// when it holds a control character; "BRIVON_TOKEN 属于 <server>，不能发送到
// <other>；请把 BRIVON_SERVER 设为要访问的服务" when ctx.server is another
// origin than environmentServer(). The value itself is never in a message.
//
// Else the stored token: the store's failures ("未登录，请先执行 brivon
// login"), then, when the login was made against another origin
// (client::sameOrigin; a login without server_url belongs to the built-in
// server), "当前登录属于 <stored>，不能发送到 <server>，请先对该服务执行
// brivon login".
Result<std::string> sessionToken(Context& ctx);

// sessionToken, then the client.
Result<client::Client> loggedInClient(Context& ctx);

struct ClientAndID {
  client::Client client;
  std::int64_t id;
};

// sessionToken, then the strict ID of `idText` (a missing or foreign login
// is reported before a malformed ID), then the client.
Result<ClientAndID> loggedInClientAndID(Context& ctx, std::string_view idText);

}  // namespace brivon::cmd
