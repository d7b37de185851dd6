// The delete command: one call, no question asked.
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "cmd/context.h"

namespace brivon::cmd {

Status runDelete(Context& ctx, const Globals& g, const std::vector<std::string>& args);

}  // namespace brivon::cmd
