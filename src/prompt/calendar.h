// Calendar-day arithmetic on plain dates, independent of the OS clock.
#pragma once

#include "platform/platform.h"

namespace brivon::prompt {

// `date` plus n days (n may be negative), carrying month and year ends in
// the proleptic Gregorian calendar. The year of the result must fit in an
// int, which holds for any n within the 32-bit range.
platform::Date addDays(platform::Date date, long long n);

}  // namespace brivon::prompt
