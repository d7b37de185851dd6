// Looking up one activity's detail: the fetch read into its record, and the
// lenient lookup that stop, start, restart and copy begin with.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "base/error.h"
#include "client/client.h"
#include "cmd/context.h"
#include "model/activity_records.h"

namespace brivon::cmd {

// The detail fetch read into its record. It is an error only when the call
// fails; `decoded` tells whether the data decoded in full, and each caller
// decides whether a partly filled record will do.
struct DetailReply {
  model::ActivityDetailData data;
  Status decoded;
};
Result<DetailReply> fetchDetailRecord(client::Client& c, std::int64_t id);

struct FetchedActivity {
  client::Client client;
  std::int64_t id = 0;
  // Whatever decoded; a broken detail leaves the rest empty rather than
  // stopping the command.
  model::ActivityDetailData data;
};

// Token, lenient ID of `idText`, client, detail fetch. Only a missing login
// or a failed call is an error ("获取活动详情失败: %w").
Result<FetchedActivity> fetchActivityLenient(Context& ctx, std::string_view idText);

// The head of stop, start and restart: "活动: <name> (ID: <id>)" and
// "当前状态: <stateName>".
void printActivityHeader(std::ostream& out, const FetchedActivity& a, const std::string& stateName);

}  // namespace brivon::cmd
