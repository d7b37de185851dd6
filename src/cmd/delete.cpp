/*
 * Deletes one activity with a single POST once preambleWithID has supplied the client and the ID;
 * any failure returns early, so the success line with the reply's data appears only after the call
 * succeeded.
 */
#include "cmd/delete.h"

#include <ostream>

#include "cmd/preamble.h"

namespace brivon::cmd {

Status runDelete(Context& ctx, const Globals& g, const std::vector<std::string>& args) {
  Result<ClientAndID> pre = preambleWithID(ctx, g, args);
  if (!pre.ok()) return pre.error();
  auto resp = pre->client.Post("/mine/delActivity", json::Value{{"activityId", pre->id}});
  if (!resp.ok()) return wrap("删除活动失败: ", resp.error());
  ctx.out << "  ✅ 活动 " << pre->id << " 已删除 (响应: " << resp->Data << ")\n";
  return Status::Ok();
}

}  // namespace brivon::cmd
