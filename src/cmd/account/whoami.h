// whoami: the logged-in user's profile as the service knows it.
#pragma once

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct WhoamiOptions {};

cli::Command whoamiCommand(Context& ctx);

Status runWhoami(Context& ctx, const WhoamiOptions& opts);

}  // namespace brivon::cmd
