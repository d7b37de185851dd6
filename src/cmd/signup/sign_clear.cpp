/*
 * Builds the sign-clear command and carries it out. The handler fills in the options and calls
 * runSignClear, which runs clearAndReply through runWithJsonReply. There the login and activity ID
 * are settled first, then the detail is fetched to show the name and sign-up count, and the clear
 * call comes last. A failure at any step returns at once, so nothing is cleared before the detail
 * was read and the question was agreed to or skipped.
 */
#include "cmd/signup/sign_clear.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/confirm.h"
#include "cmd/shared/detail.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"

namespace brivon::cmd {

cli::Command signClearCommand(Context& ctx) {
  // Shared because the handler runs after this function has returned and reads the members the
  // flags were made from.
  auto opts = std::make_shared<SignClearOptions>();
  return {"sign-clear [activityId]",
          "清空活动所有报名记录",
          "清空某个活动的所有报名记录。\n\n⚠️ "
          "此操作不可恢复，请谨慎使用！\n\n示例:\n"
          "  brivon sign-clear 45480\n  brivon sign-clear 45480 --confirm",
          cli::ArgRule::exactly(1),
          {flags::confirm(opts->confirm), flags::json(opts->json)},
          [&ctx, opts](const cli::Invocation& inv) {
            opts->activityID = inv.args[0];
            return runSignClear(ctx, *opts);
          }};
}

namespace {

// The command itself; its reply is what --json prints.
Result<JsonReply> clearAndReply(Context& ctx, const SignClearOptions& opts) {
  Result<ClientAndID> session = loggedInClientAndID(ctx, opts.activityID);
  if (!session.ok()) return session.error();
  auto detail = api::fetchDetail(session->client, session->id, api::Use::Required);
  if (!detail.ok()) return detail.error();
  const model::ActivityDetail& activity = detail->record.ActivityDetail;

  ctx.out << "\n  活动: " << text::displayValue(activity.Name) << " (ID: " << session->id << ")\n"
          << "  当前报名人数: " << activity.SignNum << "\n\n"
          << "  ⚠️  此操作将删除该活动的所有报名记录，不可恢复！\n";
  // With opts.confirm set the question is never asked. Declining gives an empty reply, which
  // counts as success, and leaves before the clear call.
  if (!opts.confirm && !confirmDeletionOrCancel(ctx, "  确认清空所有报名记录")) {
    ctx.out << "\n";
    return JsonReply();
  }
  auto resp = api::clearSignUps(session->client, session->id);
  if (!resp.ok()) return wrap("清空报名记录失败: ", resp.error());
  ctx.out << "\n  已清空活动 " << session->id << " 的所有报名记录\n\n";
  return JsonReply(resp->Data);
}

}  // namespace

Status runSignClear(Context& ctx, const SignClearOptions& opts) {
  return runWithJsonReply(ctx, opts.json,
                          [&opts](Context& ctx) { return clearAndReply(ctx, opts); });
}

}  // namespace brivon::cmd
