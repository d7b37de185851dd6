// poster: the sharing step again for an existing activity (its code and the
// poster around it), without creating anything.
#pragma once

#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct PosterOptions {
  std::string activityID;  // strict: "活动ID必须是数字" when not a number
  std::string output;      // -o: the poster's file; empty for the usual one
  bool json = false;       // {"id", "codeUrl", "poster"} on standard output
};

cli::Command posterCommand(Context& ctx);

// Checks -o's file first (checkExportTarget's refusals, before any
// request), then fetches the activity's detail (required: api::kDetail's
// wording when it fails) and prints its name, ID and key; then the sharing
// step with the activity's name as the title, as after create: its
// problems are warnings and the command succeeds. With -o the poster is
// written to that file whole or not at all (a new file 0600, an existing
// one keeping its mode); a failed write is the poster warning. With --json
// the lines go to standard error and standard output holds
// {"id":<ID>,"codeUrl":...,"poster":...}, null for a step that failed.
Status runPoster(Context& ctx, const PosterOptions& opts);

}  // namespace brivon::cmd
