/*
 * Checks addDays against chosen dates at month, year and century ends, and against a calendar that
 * steps one day at a time. That calendar, nextDay, works from a table of month lengths and shares
 * no arithmetic with addDays, so a mistake in the era formulas would show as a difference.
 */
#include "prompt/calendar.h"

#include <gtest/gtest.h>

#include <tuple>

namespace brivon::prompt {
namespace {

using platform::Date;

auto fields(Date d) { return std::make_tuple(d.year, d.month, d.day); }

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : lengths[m - 1];
}

Date nextDay(Date d) {
  if (d.day < daysInMonth(d.year, d.month)) return {d.year, d.month, d.day + 1};
  if (d.month < 12) return {d.year, d.month + 1, 1};
  return {d.year + 1, 1, 1};
}

TEST(Calendar, AddDaysCarriesMonthAndYearEnds) {
  struct Case {
    Date from;
    long long n;
    Date to;
  };
  // 146097 days are one whole 400-year era, so day and month come back unchanged. The last case
  // crosses into year 0: 365 days undo year 1 and one more reaches 31 December.
  const Case cases[] = {
      {{2026, 5, 27}, 0, {2026, 5, 27}},     {{2026, 1, 31}, 1, {2026, 2, 1}},
      {{2026, 12, 31}, 1, {2027, 1, 1}},     {{2027, 1, 1}, -1, {2026, 12, 31}},
      {{2028, 2, 28}, 1, {2028, 2, 29}},     {{2026, 2, 28}, 1, {2026, 3, 1}},
      {{1900, 2, 28}, 1, {1900, 3, 1}},      {{2000, 2, 28}, 1, {2000, 2, 29}},
      {{2026, 3, 1}, -1, {2026, 2, 28}},     {{1970, 1, 1}, -1, {1969, 12, 31}},
      {{2026, 5, 27}, 365, {2027, 5, 27}},   {{2000, 3, 1}, 146097, {2400, 3, 1}},
      {{2000, 3, 1}, -146097, {1600, 3, 1}}, {{2, 1, 1}, -366, {0, 12, 31}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fields(addDays(c.from, c.n)), fields(c.to))
        << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.n;
  }
}

TEST(Calendar, AddDaysAgreesWithStepwiseCountingOverTwoCenturies) {
  const Date start{1899, 12, 25};
  Date stepped = start;
  // 80000 days are about 219 years, enough to pass 1900 and 2100, which have no leap day, and
  // 2000, which has one.
  for (long long n = 1; n <= 80000; ++n) {
    stepped = nextDay(stepped);
    ASSERT_EQ(fields(addDays(start, n)), fields(stepped)) << "n = " << n;
    ASSERT_EQ(fields(addDays(stepped, -n)), fields(start)) << "n = " << n;
  }
}

}  // namespace
}  // namespace brivon::prompt
