#include "cmd/shared/detail.h"

#include <ostream>

#include "cmd/shared/api.h"
#include "cmd/shared/session.h"
#include "model/records.h"

namespace brivon::cmd {

Result<DetailReply> fetchDetailRecord(client::Client& c, std::int64_t id) {
  auto resp = api::fetchDetail(c, id);
  if (!resp.ok()) return resp.error();
  DetailReply reply;
  reply.decoded = model::decodeInto(resp->Data, reply.data);
  return reply;
}

Result<FetchedActivity> fetchActivityLenient(Context& ctx, std::string_view idText) {
  Result<client::Client> c = loggedInClient(ctx);
  if (!c.ok()) return c.error();
  const std::int64_t id = lenientActivityID(idText);
  // A broken detail is no error here: whatever decoded is used.
  Result<DetailReply> detail = fetchDetailRecord(*c, id);
  if (!detail.ok()) return wrap("获取活动详情失败: ", detail.error());
  return FetchedActivity{std::move(c.value()), id, std::move(detail->data)};
}

void printActivityHeader(std::ostream& out, const FetchedActivity& a,
                         const std::string& stateName) {
  out << "\n  活动: " << a.data.ActivityDetail.Name << " (ID: " << a.id << ")\n";
  out << "  当前状态: " << stateName << "\n";
}

}  // namespace brivon::cmd
