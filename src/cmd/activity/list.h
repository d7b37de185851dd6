// list: one page of the user's created or joined activities.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"
#include "model/activity_records.h"
#include "model/activity_requests.h"

namespace brivon::cmd {

struct ListOptions {
  std::int64_t page = 1;
  std::int64_t size = 10;
  std::int64_t type = 1;    // 2: joined; anything else: created
  std::int64_t status = 0;  // <= 0: every state
  bool json = false;        // the list call's data as received

  bool operator==(const ListOptions&) const = default;
};

// The request of the list call.
model::ActivityListRequest listRequest(const ListOptions& opts);

// The list's own reading of active_state; not the detail view's table.
std::string listStateName(std::string_view activeState);

// activity_type_name when the service gave one, else from activity_type.
std::string listTypeShortName(const model::ActivityListItem& item);

Status runList(Context& ctx, const ListOptions& opts);

// The command's record, whose handler passes the options it parsed to
// `run`: runList but in the tests of the parsing alone.
using ListRun = std::function<Status(Context&, const ListOptions&)>;
cli::Command listCommand(Context& ctx, ListRun run = runList);

}  // namespace brivon::cmd
