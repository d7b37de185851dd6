// login: shows a QR code to scan with WeChat, waits for the phone to
// confirm, then stores the token with the user's profile.
#pragma once

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct LoginOptions {};

cli::Command loginCommand(Context& ctx);

// With BRIVON_TOKEN set, says first on ctx.err that it takes precedence
// (kEnvironmentTokenNote); the login is stored all the same.
// Checks first that the login can be stored (Store::checkWritable, failing
// with "保存配置失败: %w" before any request), then asks for the code,
// prints its address, hands it to ctx.openBrowser (web addresses only) and
// says under it whether a browser was started; then polls 120 times, 2 s
// apart. Without a confirmation it fails with
// "登录超时，请重新执行 brivon login".
Status runLogin(Context& ctx, const LoginOptions& opts);

}  // namespace brivon::cmd
