// The sharing step after a creation, wired to this run's output, transport
// and viewer.
#pragma once

#include <cstdint>
#include <string_view>

#include "client/client.h"
#include "cmd/context.h"

namespace brivon::cmd {

void shareActivity(Context& ctx, client::Client& c, std::int64_t activityID, std::string_view name);

}  // namespace brivon::cmd
