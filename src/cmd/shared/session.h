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

// getToken, then the client.
Result<client::Client> loggedInClient(Context& ctx);

struct ClientAndID {
  client::Client client;
  std::int64_t id;
};

// getToken, then the strict ID of `idText` (a missing login is reported
// before a malformed ID), then the client.
Result<ClientAndID> loggedInClientAndID(Context& ctx, std::string_view idText);

}  // namespace brivon::cmd
