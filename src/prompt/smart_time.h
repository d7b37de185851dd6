// Turns what a user types for a date into the service's date-time text
// "YYYY-MM-DD HH:MM:SS". Neither converter ever fails: text it does not
// understand comes back trimmed but otherwise unchanged, and the service
// judges it.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace brivon::prompt {

// Completes a bare date (10 bytes holding a "-") with defaultTime; used for
// the create command's flags.
std::string normalizeDateTime(std::string_view input, std::string_view defaultTime);

// Also understands 今天/today, 明天/tomorrow, 后天, "+N" (N days from today,
// N may be zero or negative), a short positive "N", and "MM-DD" in the
// current year. `today` is passed in so the result does not depend on the
// clock.
std::string parseSmartTime(std::string_view input, std::string_view defaultTime,
                           platform::Date today);

}  // namespace brivon::prompt
