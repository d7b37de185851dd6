// Dates written the way the service writes them, "YYYY-MM-DD": whether such
// a text names a day the calendar has.
#pragma once

#include <string_view>

namespace brivon::text {

// True when `s` is exactly "YYYY-MM-DD" (ASCII digits) naming a day of the
// proleptic Gregorian calendar, leap years included.
bool isRealDate(std::string_view s);

}  // namespace brivon::text
