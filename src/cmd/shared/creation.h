// The creation sequence shared by create, redo and new: create the activity,
// set its form, show its ID and key, then share it. copy reuses its pieces.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/error.h"
#include "client/client.h"
#include "cmd/context.h"
#include "json/json.h"

namespace brivon::cmd {

// The new activity's ID from the create call's data: a JSON number
// truncated towards zero (null gives 0); anything else is an error.
Result<std::int64_t> parseCreatedID(std::string_view data);

// "  活动Key: %s" from the detail fetch, when the detail arrives and
// decodes; nothing otherwise (the activity exists either way).
void showActivityKey(Context& ctx, client::Client& c, std::int64_t id);

// Posts `request` to create the activity; only that call and reading its ID
// can fail the command. With `withForm` the request's signList is posted
// again to the form endpoint. Later problems are warnings. `shareName` is
// the poster title (empty: "活动<ID>").
Status runCreationSequence(Context& ctx, client::Client& c, const json::Value& request,
                           bool withForm, std::string_view shareName);

}  // namespace brivon::cmd
