// Logging in by QR code, logging out, and showing who is logged in.
#pragma once

#include "base/error.h"
#include "cmd/context.h"

namespace brivon::cmd {

Status runLogin(Context& ctx, const Globals& g);
Status runLogout(Context& ctx);
Status runWhoami(Context& ctx, const Globals& g);

}  // namespace brivon::cmd
