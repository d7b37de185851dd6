#include "cmd/account/whoami.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"
#include "model/records.h"

namespace brivon::cmd {

cli::Command whoamiCommand(Context& ctx) {
  // The json flag and the handler share this object; the handler's copy of the pointer keeps it
  // alive after whoamiCommand has returned.
  auto opts = std::make_shared<WhoamiOptions>();
  return {"whoami",
          "查看当前登录用户",
          "",
          cli::ArgRule::any(),
          {flags::json(opts->json)},
          [&ctx, opts](const cli::Invocation&) { return runWhoami(ctx, *opts); }};
}

Status runWhoami(Context& ctx, const WhoamiOptions& opts) {
  Result<client::Client> c = loggedInClient(ctx);
  if (!c.ok()) return c.error();
  if (opts.json) {
    auto resp = api::fetchUserInfoRaw(*c);
    if (!resp.ok()) return resp.error();
    return printServiceData(ctx, resp->Data);
  }
  auto info = api::fetchUserInfo(*c, api::Use::Required);
  if (!info.ok()) return info.error();
  const model::UserInfoResponse& user = info->record;
  ctx.out << "\n  昵称: " << text::displayValue(user.Nickname) << "\n  用户ID: " << user.ID
          << "\n  手机号: " << text::displayValue(user.Phone)
          << "\n  OpenID: " << text::displayValue(user.OpenID) << "\n\n";
  return Status::Ok();
}

}  // namespace brivon::cmd
