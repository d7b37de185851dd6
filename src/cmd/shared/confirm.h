// The console steps of the commands that change an activity: the final
// yes/no question and the echo of the service's answer.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "cmd/context.h"

namespace brivon::cmd {

// Asks `question` (default yes) on the run's console; on no prints
// "  已取消。" and returns false.
bool confirmOrCancel(Context& ctx, std::string_view question);

// The raw `data` of a state call or update, printed as received.
void printResponseLine(std::ostream& out, const std::string& rawData);

}  // namespace brivon::cmd
