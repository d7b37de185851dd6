// Looking up one activity's detail (read by api::fetchDetail): the lenient
// lookup that stop, start, restart and copy begin with, and the detail laid
// over the creation defaults that update and edit send back.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "base/error.h"
#include "client/client.h"
#include "cmd/context.h"
#include "json/json.h"
#include "model/activity_records.h"

namespace brivon::cmd {

struct FetchedActivity {
  client::Client client;
  std::int64_t id = 0;
  // Whatever decoded; a broken detail leaves the rest empty rather than
  // stopping the command.
  model::ActivityDetailData record;
};

// The creation defaults (written as JSON and read back) with every non-null
// member of the detail's `activityDetail` object laid over them, values as
// received: the base of every body that rewrites an activity from its
// current state. `activityDetail` must be an object; its members are moved
// out of it.
json::Value detailOverCreationDefaults(json::Value& activityDetail);

// Token, lenient ID of `idText`, client, detail fetch. Only a missing login
// or a failed call is an error (api::kDetail's wording).
Result<FetchedActivity> fetchActivityLenient(Context& ctx, std::string_view idText);

// The head of stop, start and restart: "活动: <name> (ID: <id>)" and
// "当前状态: <stateName>".
void printActivityHeader(std::ostream& out, const FetchedActivity& activity,
                         const std::string& stateName);

}  // namespace brivon::cmd
