// The session steps nearly every command begins with: the stored token,
// then the activity ID where the command takes one, then the service client
// for this run's server and appid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"
#include "client/client.h"
#include "cmd/context.h"

namespace brivon::cmd {

// Strict: optional sign, decimal digits, within int64; "活动ID必须是数字".
Result<std::int64_t> parseActivityID(std::string_view text);

// Lenient: anything that is not a decimal integer is 0; out of range gives
// the nearest int64 limit.
std::int64_t lenientActivityID(std::string_view text);

client::Client makeClient(Context& ctx, std::string token);

// The stored token, for this run's server (ctx.server): the store's
// failures ("未登录，请先执行 brivon login"), then, when the login was made
// against another origin (client::sameOrigin; a login without server_url
// belongs to the built-in server), "当前登录属于 <stored>，不能发送到
// <server>，请先对该服务执行 brivon login". A token goes only where it came
// from.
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
