/*
 * Holds the opening and closing steps of the commands that act on one existing activity. The fetch
 * ends in a bundle of client, ID and detail, so the caller can go on with the same client; the
 * question is asked later, just before the change is sent.
 */
#include "cmd/control_steps.h"

#include <ostream>

#include "cmd/activity_common.h"
#include "cmd/preamble.h"
#include "model/records.h"

namespace brivon::cmd {

Result<FetchedActivity> fetchActivityLenient(Context& ctx, const Globals& g,
                                             const std::vector<std::string>& args) {
  Result<client::Client> c = preamble(ctx, g);
  if (!c.ok()) return c.error();
  // With no argument the ID rule is given an empty text, so args[0] is not read out of range.
  const std::int64_t id = lenientActivityID(args.empty() ? std::string_view() : args[0]);
  // A broken detail is no error here: whatever decoded is used.
  Result<DetailReply> detail = fetchDetailRecord(*c, id);
  if (!detail.ok()) return wrap("获取活动详情失败: ", detail.error());
  return FetchedActivity{std::move(c.value()), id, std::move(detail->data)};
}

bool confirmOrCancel(Context& ctx, std::string_view question) {
  if (prompt::promptConfirm(ctx.console, question) == 1) return true;
  ctx.out << "  已取消。\n";
  return false;
}

void printResponseLine(std::ostream& out, const std::string& rawData) {
  out << "  响应: " << rawData << "\n";
}

}  // namespace brivon::cmd
