// update: changes an existing activity, from a few flags laid over its
// current detail or from a JSON file that may also replace the form and the
// clock-in settings.
#pragma once

#include <cstdint>
#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "client/client.h"
#include "cmd/context.h"
#include "json/json.h"
#include "model/activity_body.h"

namespace brivon::cmd {

// A change takes effect only when it is not empty.
struct UpdateOptions {
  std::string activityID;  // strict: "活动ID必须是数字" when not a number
  std::string name;
  std::string begin;
  std::string end;
  std::string content;
  std::string file;   // non-empty: file mode, the other members are ignored
  bool json = false;  // the update call's data alone on stdout

  bool anyChange() const {
    return !name.empty() || !begin.empty() || !end.empty() || !content.empty();
  }
};

cli::Command updateCommand(Context& ctx);

// The flag-mode body: the creation defaults, then every non-null member of
// the detail's activityDetail, then the flags, then clockInfo as fmClockIn
// when it is an object, then the id. `detailData` is the detail fetch's
// data, already known to hold an activityDetail object.
model::ActivityBody mergeUpdateBody(json::Value detailData, const UpdateOptions& opts,
                                    std::int64_t id);

// File mode: the file's object with the service switches it lacks and the
// given id, then its form and clock-in settings when the file has them.
// Returns the raw `data` of the update call.
Result<std::string> updateFromFile(Context& ctx, client::Client& c, std::int64_t id,
                                   const std::string& path);

Status runUpdate(Context& ctx, const UpdateOptions& opts);

}  // namespace brivon::cmd
