/*
 * Moves a date by turning it into a day count, adding, and turning the sum back, with years that
 * start on 1 March so that a leap day comes last and shifts no other month.
 */
#include "prompt/calendar.h"

namespace brivon::prompt {

namespace {

// Days since 1970-01-01; eras of 400 years make leap years fall out of the
// arithmetic without tables.
long long daysFromCivil(long long y, long long m, long long d) {
  y -= m <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are lowered first: year -1 gives -400 / 400
  // = era -1, not 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

platform::Date civilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Takes the leap days out before dividing: the last day of an era, 146096, gives (146096 - 100 +
  // 4 - 1) / 365 = 399, not 400.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long d = doy - (153 * mp + 2) / 5 + 1;
  const long long m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return platform::Date{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

}  // namespace

platform::Date addDays(platform::Date date, long long n) {
  return civilFromDays(daysFromCivil(date.year, date.month, date.day) + n);
}

}  // namespace brivon::prompt
