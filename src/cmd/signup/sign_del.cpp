/*
 * Builds the sign-del command and deletes one record after looking it up. The handler stores both
 * arguments and calls runSignDel, which runs deleteAndReply through runWithJsonReply. Both IDs
 * must parse before the list is requested, and findOrder must find the order on page 1 before
 * anything is asked or deleted. The record found also supplies the signer shown in the question
 * and the user ID sent with the delete call.
 */
#include "cmd/signup/sign_del.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/confirm.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"
#include "cmd/signup/sign_pages.h"
#include "cmd/signup/signup_sheet.h"

namespace brivon::cmd {

cli::Command signDelCommand(Context& ctx) {
  auto opts = std::make_shared<SignDelOptions>();
  return {
      "sign-del [activityId] [orderId]",
      "删除单条报名记录",
      "删除某个活动的一条报名记录。\n\n先用 brivon signups <activityId> 查看报名列表获取订单ID，"
      "再删除。\n\n示例:\n  brivon sign-del 45480 123456\n  brivon sign-del 45480 123456 --confirm",
      cli::ArgRule::exactly(2),
      {flags::confirm(opts->confirm), flags::json(opts->json)},
      [&ctx, opts](const cli::Invocation& inv) {
        opts->activityID = inv.args[0];
        opts->orderID = inv.args[1];
        return runSignDel(ctx, *opts);
      }};
}

namespace {

// The first record whose order ID text is `orderText`; a record that
// cannot be read counts as one without members.
std::optional<Signup> findOrder(const std::vector<json::Document>& records,
                                const std::string& orderText) {
  // Caps the search even if the page holds more records than were asked for: of 250, only the
  // first 200 are looked at.
  const std::size_t searched = std::min<std::size_t>(records.size(), kFullPageSize);
  for (std::size_t i = 0; i < searched; ++i) {
    auto s = readSignup(records[i]).value_or(Signup{});
    if (s.orderID.text == orderText) return s;
  }
  return std::nullopt;
}

// The command itself; its reply is what --json prints.
Result<JsonReply> deleteAndReply(Context& ctx, const SignDelOptions& opts) {
  Result<ClientAndID> session = loggedInClientAndID(ctx, opts.activityID);
  if (!session.ok()) return session.error();
  Result<std::int64_t> order = parseActivityID(opts.orderID);
  // The parser is shared with activity IDs, so its error is replaced by one that names the order
  // ID.
  if (!order.ok()) return Error{"订单ID必须是数字"};

  auto page = fetchSignPage(session->client, session->id, 1, kFullPageSize, /*showRawData=*/false);
  if (!page.ok()) return page.error();
  // The parsed number is turned back into text, so the search, the messages and the delete call
  // all use one value. That text is never empty, so a record without an order ID cannot match it.
  const auto target = findOrder(page->PageInfo.List, std::to_string(*order));
  if (!target) {
    return Error{"未找到订单 " + std::to_string(*order) + "，请先用 brivon signups " +
                 std::to_string(session->id) + " 查看订单ID"};
  }

  ctx.out << "\n  活动: " << session->id << "  订单: " << *order << "\n";
  if (!target->signer.text.empty()) {
    ctx.out << "  报名人: " << text::displayValue(target->signer.text) << "\n";
  }
  if (!opts.confirm && !confirmDeletionOrCancel(ctx, "  确认删除该报名记录")) {
    ctx.out << "\n";
    return JsonReply();
  }

  // Three cases: no user ID in the record leaves this unset, a numeric one such as "77" gives 77,
  // and one that does not parse gives 0.
  std::optional<std::int64_t> userId;
  if (!target->userID.empty()) {
    auto parsed = parseActivityID(target->userID);
    userId = parsed.ok() ? *parsed : 0;
  }
  auto resp = api::deleteSignUp(session->client,
                                {.ActivityID = session->id, .ID = *order, .UserID = userId});
  if (!resp.ok()) return wrap("删除报名记录失败: ", resp.error());
  ctx.out << "\n  已删除报名记录 (订单ID: " << *order << ")\n\n";
  return JsonReply(resp->Data);
}

}  // namespace

Status runSignDel(Context& ctx, const SignDelOptions& opts) {
  return runWithJsonReply(ctx, opts.json,
                          [&opts](Context& ctx) { return deleteAndReply(ctx, opts); });
}

}  // namespace brivon::cmd
