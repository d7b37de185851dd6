// The edit command: an existing activity's name, description, times,
// button text and form changed through a question-and-answer dialogue that
// shows the current values as defaults.
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

// `edit` has no flags of its own; its one positional word is the activity
// ID.
struct EditOptions {
  std::string activityID;  // strict: "活动ID必须是数字" when not a number
};

cli::Command editCommand(Context& ctx);

// Fetches the activity (failures in api::kDetail's wording, required),
// asks, summarises and, when something changed and the user confirms,
// sends the basic data ("修改活动失败: %w") and, when the form changed and
// is not empty, the whole form (a failure there only warns). Nothing
// changed and a declined confirmation both succeed without sending.
Status runEdit(Context& ctx, const EditOptions& opts);

}  // namespace brivon::cmd
