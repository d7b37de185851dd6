/*
 * Checks how typed dates turn into date-time text and which results are then refused. The tests
 * run tables of inputs through parseSmartTime, normalizeDateTime and timeProblem and compare exact
 * text, with the current day passed in so that no result depends on the clock. The loops use
 * EXPECT macros and print the input, so one failing row neither hides the rows after it nor needs
 * a search to find.
 */
#include "prompt/smart_time.h"

#include <gtest/gtest.h>

#include <string>

namespace brivon::prompt {
namespace {

using platform::Date;

// Close to a month end on purpose of the counts below: seven days on is 27 + 7 = 34, less the 31
// days of May, so 3 June.
constexpr Date kToday{2026, 5, 27};

// Holds only input and result; the default time and the current day are set in the loop that reads
// the table.
struct SmartCase {
  const char* typed;
  const char* expected;
};

// Several rows depend on byte length. "0007" has four bytes, so it still counts as a short number,
// while "06-15" has five with the hyphen at index 2 and is read as month and day. In "++3" the
// converter strips the first plus and the day count takes the second as its own sign.
TEST(ParseSmartTime, UnderstandsWordsCountsAndShortForms) {
  const SmartCase cases[] = {
      {"今天", "2026-05-27 00:00:00"},
      {"today", "2026-05-27 00:00:00"},
      {"TODAY", "2026-05-27 00:00:00"},
      {"明天", "2026-05-28 00:00:00"},
      {"Tomorrow", "2026-05-28 00:00:00"},
      {"后天", "2026-05-29 00:00:00"},
      {"+7", "2026-06-03 00:00:00"},
      {"7", "2026-06-03 00:00:00"},
      {"0007", "2026-06-03 00:00:00"},
      {"+0", "2026-05-27 00:00:00"},
      {"+-1", "2026-05-26 00:00:00"},
      {"++3", "2026-05-30 00:00:00"},
      {"+365", "2027-05-27 00:00:00"},
      {"06-15", "2026-06-15 00:00:00"},
      {"2026-06-15", "2026-06-15 00:00:00"},
      // Trimming takes Unicode blanks and a Windows line end.
      {"  明天\r", "2026-05-28 00:00:00"},
      {"\u3000today\u3000", "2026-05-27 00:00:00"},
      // Only the hyphen's position is checked, never the digits.
      {"ab-cd", "2026-ab-cd 00:00:00"},
      {"2026-13-45", "2026-13-45 00:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseSmartTime(c.typed, "00:00:00", kToday), c.expected) << "typed: " << c.typed;
  }
}

// The near misses sit just outside a branch: "12345" is one byte too long for a bare count, and
// "6-15" is short enough to be tried as one but holds a hyphen among its digits. "+2147483648"
// passes the magnitude limit, which leaves room for the negative end, and fails the final range
// check.
TEST(ParseSmartTime, PassesBackWhatItDoesNotUnderstand) {
  const SmartCase cases[] = {
      {"0", "0"},
      {"-3", "-3"},
      {"-0", "-0"},
      {"abc", "abc"},
      {"", ""},
      {"   ", ""},
      {" 下周 ", "下周"},
      {"+", "+"},
      {"+7天", "+7天"},
      {"+ 3", "+ 3"},
      {"+1.5", "+1.5"},
      {"2026-6-15", "2026-6-15"},
      {"2026/06/15", "2026/06/15"},
      {"2026-06-15 08:30:00", "2026-06-15 08:30:00"},
      {"20260615", "20260615"},
      {"12345", "12345"},
      {"6-15", "6-15"},
      {"toda", "toda"},
      // A day count that does not fit in 32 bits is no number at all.
      {"+2147483648", "+2147483648"},
      {"+-2147483649", "+-2147483649"},
      {"+99999999999999999999999", "+99999999999999999999999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseSmartTime(c.typed, "00:00:00", kToday), c.expected) << "typed: " << c.typed;
  }
}

// Both ends lie almost six million years away, so the test checks that a conversion took place and
// leaves the exact date open.
TEST(ParseSmartTime, AcceptsTheWholeThirtyTwoBitRange) {
  for (const char* typed : {"+2147483647", "+-2147483648"}) {
    const std::string result = parseSmartTime(typed, "00:00:00", kToday);
    // A count that is refused comes back exactly as typed, so a different text means it was
    // accepted.
    EXPECT_NE(result, typed);
    EXPECT_TRUE(result.ends_with(" 00:00:00")) << result;
  }
}

TEST(ParseSmartTime, CarriesAcrossMonthAndYearEnds) {
  // Each row brings its own current day, since the outcome hangs on where in the month or year the
  // count starts.
  struct Case {
    Date today;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {{2026, 1, 31}, "+1", "2026-02-01 23:59:59"},
      {{2026, 12, 31}, "明天", "2027-01-01 23:59:59"},
      {{2028, 2, 28}, "+1", "2028-02-29 23:59:59"},
      {{2026, 2, 28}, "1", "2026-03-01 23:59:59"},
      {{2026, 3, 1}, "+-1", "2026-02-28 23:59:59"},
      {{2026, 12, 30}, "后天", "2027-01-01 23:59:59"},
      // A month-day stays in the current year even when already past.
      {{2026, 12, 20}, "06-15", "2026-06-15 23:59:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseSmartTime(c.typed, "23:59:59", c.today), c.expected) << "typed: " << c.typed;
  }
}

// The test for a bare date is ten bytes with a hyphen anywhere, so "06-01-2026" is completed,
// "2026/06/01" lacks the hyphen and "2026-6-1" has only eight bytes. Day words are not understood
// here.
TEST(NormalizeDateTime, CompletesOnlyABareDate) {
  const SmartCase cases[] = {
      {"2026-06-01", "2026-06-01 23:59:59"},
      {" 2026-06-01\r", "2026-06-01 23:59:59"},
      {"06-01-2026", "06-01-2026 23:59:59"},
      {"2026-06-01 08:00:00", "2026-06-01 08:00:00"},
      {"20260601", "20260601"},
      {"2026/06/01", "2026/06/01"},
      {"2026-6-1", "2026-6-1"},
      {"明天", "明天"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalizeDateTime(c.typed, "23:59:59"), c.expected) << "typed: " << c.typed;
  }
  // The same date with another default shows that the time comes from the argument.
  EXPECT_EQ(normalizeDateTime("2026-06-01", "00:00:00"), "2026-06-01 00:00:00");
}

// Shape is judged first, then whether the moment exists, then the order. An empty begin has no
// date-time shape, which switches the order check off.
TEST(TimeProblem, OnlyRealDateTimesNotBeforeTheBeginPass) {
  struct Case {
    const char* dateTime;
    const char* notBefore;
    // Empty means the time is acceptable.
    std::string_view problem;
  };
  const Case cases[] = {
      {"2026-06-15 00:00:00", "", ""},
      {"2026-06-15 23:59:59", "", ""},
      {"2024-02-29 12:00:00", "", ""},  // a leap year
      {"2000-02-29 00:00:00", "", ""},  // divisible by 400
      {"2026-12-31 23:59:59", "", ""},
      {"2026-06-15", "", kUnknownTime},
      {"昨天", "", kUnknownTime},
      {"abc", "", kUnknownTime},
      {"", "", kUnknownTime},
      {"2026/06/15 00:00:00", "", kUnknownTime},
      {"2026-6-15 00:00:00", "", kUnknownTime},
      {"2026-ab-cd 00:00:00", "", kUnknownTime},
      {" 2026-06-15 00:00:00", "", kUnknownTime},
      {"2026-13-45 00:00:00", "", kImpossibleTime},
      {"2026-00-10 00:00:00", "", kImpossibleTime},
      {"2026-06-00 00:00:00", "", kImpossibleTime},
      {"2026-06-31 00:00:00", "", kImpossibleTime},
      {"2026-02-29 00:00:00", "", kImpossibleTime},  // not a leap year
      {"1900-02-29 00:00:00", "", kImpossibleTime},  // divisible by 100 only
      {"2026-06-15 24:00:00", "", kImpossibleTime},
      {"2026-06-15 23:60:00", "", kImpossibleTime},
      {"2026-06-15 23:59:60", "", kImpossibleTime},
      // The end against the begin: equal is fine, earlier is not; a begin
      // that is no real date-time cannot be compared.
      {"2026-06-15 23:59:59", "2026-06-15 00:00:00", ""},
      {"2026-06-15 00:00:00", "2026-06-15 00:00:00", ""},
      {"2026-06-14 23:59:59", "2026-06-15 00:00:00", kEndBeforeBegin},
      {"2025-12-31 23:59:59", "2026-01-01 00:00:00", kEndBeforeBegin},
      {"2026-06-14 23:59:59", "2026-13-45 00:00:00", ""},
      {"2026-06-14 23:59:59", "今天", ""},
      {"2026-13-45 23:59:59", "2026-06-15 00:00:00", kImpossibleTime},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(timeProblem(c.dateTime, c.notBefore), c.problem)
        << c.dateTime << " / " << c.notBefore;
  }
}

}  // namespace
}  // namespace brivon::prompt
