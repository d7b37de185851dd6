// The time flags of the commands (-b, -e of create, update and restart):
// one rule for what they send and what they refuse before any change.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace brivon::prompt {

// A time flag's value as it is sent: normalizeDateTime's result (trimmed; a
// bare date completed with defaultTime). Refused when it begins with a
// date "YYYY-MM-DD" that does not exist, or that date is followed by a time
// " HH:MM" or " HH:MM:SS" that does not:
//   "<label>不存在: <typed, trimmed>（请用 2026-05-27 或 2026-05-27 00:00:00）".
// Other text goes out as it is, for the service to judge. `label` names the
// flag: 开始时间 or 结束时间.
Result<std::string> flagTime(std::string_view typed, std::string_view defaultTime,
                             std::string_view label);

// Refuses an end before the begin when both are complete, real date-times:
//   "结束时间不能早于开始时间（开始: <begin>，结束: <end>）".
// Anything else passes.
Status checkTimeOrder(std::string_view begin, std::string_view end);

}  // namespace brivon::prompt
