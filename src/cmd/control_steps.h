// Steps shared by stop, start, restart and copy: an activity named by the
// lenient ID rule, its detail read as far as it decodes, and the final
// yes/no question.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "client/client.h"
#include "cmd/context.h"
#include "model/activity_records.h"

namespace brivon::cmd {

struct FetchedActivity {
  client::Client client;
  std::int64_t id = 0;
  // Whatever decoded; a broken detail leaves the rest empty rather than
  // stopping the command.
  model::ActivityDetailData data;
};

// Token, lenient ID of args[0], client, detail fetch. Only a missing login
// or a failed call is an error ("获取活动详情失败: %w").
Result<FetchedActivity> fetchActivityLenient(Context& ctx, const Globals& g,
                                             const std::vector<std::string>& args);

// Asks `question` (default yes) on the run's console; on no prints
// "  已取消。" and returns false.
bool confirmOrCancel(Context& ctx, std::string_view question);

// The raw `data` of a state call or update, printed as received.
void printResponseLine(std::ostream& out, const std::string& rawData);

}  // namespace brivon::cmd
