/*
 * Settles which token a command may use, reads its activity ID and builds its client. The
 * logged-in functions start from sessionToken, which yields a token only if its owner and
 * ctx.server share an origin. They return the first error they meet, so a refused token never gets
 * as far as a client. The strict and the lenient ID parser share readDecimal and differ in what
 * they make of bad or oversized input.
 */
#include "cmd/shared/session.h"

#include <limits>

#include "base/text.h"
#include "client/origin.h"

namespace brivon::cmd {

namespace {

// Reads [+-]digits. `overflow` reports a value beyond int64, with `value`
// then clamped to the limit on that side.
bool readDecimal(std::string_view s, std::int64_t& value, bool& overflow) {
  overflow = false;
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Empty text and a lone sign have no digits and are rejected.
  if (i == s.size()) return false;
  // Accumulate as a negative number: its range holds int64's minimum.
  std::int64_t acc = 0;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    const int digit = s[i] - '0';
    // The first test keeps acc * 10 within range for the second, which asks whether the digit
    // still fits. At acc = -922337203685477580 a digit of 8 lands exactly on the minimum, while 9
    // overflows.
    if (!overflow && (acc < kMin / 10 || acc * 10 < kMin + digit)) overflow = true;
    // After an overflow the loop goes on without accumulating, since a later non-digit must still
    // reject the whole text.
    if (!overflow) acc = acc * 10 - digit;
  }
  if (overflow) {
    value = negative ? kMin : std::numeric_limits<std::int64_t>::max();
  } else if (!negative && acc == kMin) {
    // 9223372036854775808 without a minus fits as a negative but has no positive counterpart, so
    // negating it would overflow; it is clamped instead.
    overflow = true;
    value = std::numeric_limits<std::int64_t>::max();
  } else {
    value = negative ? acc : -acc;
  }
  return true;
}

}  // namespace

Result<std::int64_t> parseActivityID(std::string_view text) {
  std::int64_t v = 0;
  bool overflow = false;
  // The clamped value is of no use here: an ID beyond int64 is refused like a malformed one.
  if (!readDecimal(text, v, overflow) || overflow) return Error{"活动ID必须是数字"};
  return v;
}

std::int64_t lenientActivityID(std::string_view text) {
  std::int64_t v = 0;
  bool overflow = false;
  // The overflow flag is ignored on purpose, which lets the clamped limit through.
  return readDecimal(text, v, overflow) ? v : 0;
}

std::string environmentServer(const Context& ctx) {
  std::optional<std::string> server = ctx.environment("BRIVON_SERVER");
  return server && !server->empty() ? std::move(*server) : std::string(kDefaultServer);
}

std::optional<std::string> environmentToken(const Context& ctx) {
  std::optional<std::string> token = ctx.environment("BRIVON_TOKEN");
  if (!token || token->empty()) return std::nullopt;
  return token;
}

client::Client makeClient(Context& ctx, std::string token) {
  // Must be worked out before the token is moved into the client below. An empty token gets no
  // note, even with the variable set.
  const bool fromEnvironment = !token.empty() && environmentToken(ctx).has_value();
  client::Client c(ctx.server, ctx.appid, std::move(token), ctx.transport);
  if (fromEnvironment) c.setRefusedTokenNote("（令牌来自 BRIVON_TOKEN）");
  return c;
}

Result<std::string> sessionToken(Context& ctx) {
  // This branch returns on every path, so a refused variable does not fall back to the stored
  // login.
  if (std::optional<std::string> token = environmentToken(ctx)) {
    if (text::hasControlChar(*token)) return Error{"BRIVON_TOKEN 含有控制字符，拒绝使用"};
    const std::string owner = environmentServer(ctx);
    // With BRIVON_SERVER unset the owner is the built-in server, so a --server of another origin
    // is refused.
    if (!client::sameOrigin(owner, ctx.server)) {
      return Error{"BRIVON_TOKEN 属于 " + owner + "，不能发送到 " + ctx.server +
                   "；请把 BRIVON_SERVER 设为要访问的服务"};
    }
    return std::move(*token);
  }
  Result<config::Config> login = ctx.store.loadLogin();
  if (!login.ok()) return login.error();
  // A login written by hand without an address counts as the built-in
  // service's, whatever BRIVON_SERVER says now.
  const std::string stored = login->ServerURL.empty() ? kDefaultServer : login->ServerURL;
  if (!client::sameOrigin(stored, ctx.server)) {
    return Error{"当前登录属于 " + stored + "，不能发送到 " + ctx.server +
                 "，请先对该服务执行 brivon login"};
  }
  return std::move(login->Token);
}

Result<client::Client> loggedInClient(Context& ctx) {
  Result<std::string> token = sessionToken(ctx);
  if (!token.ok()) return token.error();
  return makeClient(ctx, std::move(token.value()));
}

Result<ClientAndID> loggedInClientAndID(Context& ctx, std::string_view idText) {
  Result<std::string> token = sessionToken(ctx);
  if (!token.ok()) return token.error();
  Result<std::int64_t> id = parseActivityID(idText);
  if (!id.ok()) return id.error();
  return ClientAndID{makeClient(ctx, std::move(token.value())), *id};
}

}  // namespace brivon::cmd
