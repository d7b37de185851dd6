// The creation sequence shared by create, redo and new: create the activity,
// set its form, show its ID and key, then share it. copy reuses its pieces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "client/client.h"
#include "cmd/context.h"
#include "json/json.h"
#include "model/activity_body.h"

namespace brivon::cmd {

// "  活动Key: %s" from the detail fetch, when the detail arrives and
// decodes, and the key; nothing and nullopt otherwise (the activity exists
// either way).
std::optional<std::string> showActivityKey(Context& ctx, client::Client& c, std::int64_t id);

// What a creation produced, as --json reports it.
struct CreatedActivity {
  std::string idData;                     // the create call's raw `data`
  std::optional<std::string> key;         // nullopt: the key lookup failed
  std::optional<std::string> codeURL;     // nullopt: no code image address
  std::optional<std::string> posterPath;  // nullopt: no poster written
};

// {"id": the raw `data` as received (null when absent), "key", "codeUrl",
// "poster": texts or null}, compact, members in that order.
std::string createdActivityJson(const CreatedActivity& created);

// Posts `request` to create the activity; only that call and reading its ID
// can fail the command ("创建活动失败: %w", "解析活动ID失败: %w"). With
// `withForm` the request's form groups are posted again to the form
// endpoint. Later problems are warnings. `shareName` is the poster title
// (empty: "活动<ID>").
Result<CreatedActivity> runCreationSequence(Context& ctx, client::Client& c,
                                            const model::ActivityBody& request, bool withForm,
                                            std::string_view shareName);

}  // namespace brivon::cmd
