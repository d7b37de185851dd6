#include "cmd/account/whoami.h"

#include <ostream>

#include "cmd/shared/api.h"
#include "cmd/shared/session.h"
#include "model/records.h"

namespace brivon::cmd {

cli::Command whoamiCommand(Context& ctx) {
  return {"whoami", "查看当前登录用户",
          "",       cli::ArgRule::any(),
          {},       [&ctx](const cli::Invocation&) { return runWhoami(ctx, WhoamiOptions{}); }};
}

Status runWhoami(Context& ctx, const WhoamiOptions&) {
  Result<client::Client> c = loggedInClient(ctx);
  if (!c.ok()) return c.error();
  auto resp = api::fetchUserInfo(*c);
  if (!resp.ok()) return wrap("获取用户信息失败: ", resp.error());
  model::UserInfoResponse user;
  if (Status s = model::decodeInto(resp->Data, user); !s.ok()) {
    return wrap("解析用户信息失败: ", s.error());
  }
  ctx.out << "\n  昵称: " << user.Nickname << "\n  用户ID: " << user.ID
          << "\n  手机号: " << user.Phone << "\n  OpenID: " << user.OpenID << "\n\n";
  return Status::Ok();
}

}  // namespace brivon::cmd
