// logout: forgets the stored login.
#pragma once

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct LogoutOptions {};

cli::Command logoutCommand(Context& ctx);

// Never fails: without a stored login it says there is nothing to do. With
// BRIVON_TOKEN set, says first on ctx.err that it takes precedence.
Status runLogout(Context& ctx, const LogoutOptions& opts);

}  // namespace brivon::cmd
