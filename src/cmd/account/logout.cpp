/*
 * Provides the logout command, whose handler calls runLogout: it writes the environment token note
 * first if one is set, then clears the store and picks the printed line by the result.
 */
#include "cmd/account/logout.h"

#include <ostream>

#include "cmd/shared/session.h"

namespace brivon::cmd {

cli::Command logoutCommand(Context& ctx) {
  return {"logout", "退出登录",
          "",       cli::ArgRule::any(),
          {},       [&ctx](const cli::Invocation&) { return runLogout(ctx, LogoutOptions{}); }};
}

Status runLogout(Context& ctx, const LogoutOptions&) {
  if (environmentToken(ctx)) ctx.err << kEnvironmentTokenNote << "\n";
  if (ctx.store.clear().ok()) {
    ctx.out << "  已退出登录\n";
  } else {
    ctx.out << "  未登录，无需退出\n";
  }
  return Status::Ok();
}

}  // namespace brivon::cmd
