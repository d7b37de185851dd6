// The get command: one activity's detail and its form items.
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "cmd/context.h"

namespace brivon::cmd {

Status runGet(Context& ctx, const Globals& g, const std::vector<std::string>& args);

}  // namespace brivon::cmd
