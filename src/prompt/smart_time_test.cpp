#include "prompt/smart_time.h"

#include <gtest/gtest.h>

#include <string>

namespace brivon::prompt {
namespace {

using platform::Date;

constexpr Date kToday{2026, 5, 27};

struct SmartCase {
  const char* typed;
  const char* expected;
};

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

TEST(ParseSmartTime, AcceptsTheWholeThirtyTwoBitRange) {
  for (const char* typed : {"+2147483647", "+-2147483648"}) {
    const std::string result = parseSmartTime(typed, "00:00:00", kToday);
    EXPECT_NE(result, typed);
    EXPECT_TRUE(result.ends_with(" 00:00:00")) << result;
  }
}

TEST(ParseSmartTime, CarriesAcrossMonthAndYearEnds) {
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
  EXPECT_EQ(normalizeDateTime("2026-06-01", "00:00:00"), "2026-06-01 00:00:00");
}

TEST(TimeProblem, OnlyRealDateTimesNotBeforeTheBeginPass) {
  struct Case {
    const char* dateTime;
    const char* notBefore;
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

// A time flag's value: a bare date completed, a real date-time kept, text
// that is no date passed on; a date or a clock that does not exist refused
// with what was typed and the forms that work.
TEST(FlagTime, CompletesBareDatesAndRefusesImpossibleOnes) {
  struct Case {
    std::string typed;
    std::string sent;     // empty: refused
    std::string refusal;  // what follows "开始时间不存在: "
  };
  const std::string forms = "（请用 2026-05-27 或 2026-05-27 00:00:00）";
  const Case cases[] = {
      {" 2027-03-05 ", "2027-03-05 00:00:00", ""},
      {"2028-02-29", "2028-02-29 00:00:00", ""},
      {"2027-03-05 08:00", "2027-03-05 08:00", ""},
      {"2027-03-05 23:59:59", "2027-03-05 23:59:59", ""},
      {"明天", "明天", ""},
      {"2026/05/27", "2026/05/27", ""},
      {"2027-03-05T08:00", "2027-03-05T08:00", ""},
      {"2027-02-30", "", "2027-02-30"},
      {" 2027-02-29 ", "", "2027-02-29"},
      {"2100-02-29 08:00:00", "", "2100-02-29 08:00:00"},
      {"2027-13-01", "", "2027-13-01"},
      {"2027-00-10", "", "2027-00-10"},
      {"2027-04-31 10:00", "", "2027-04-31 10:00"},
      {"2027-03-05 24:00", "", "2027-03-05 24:00"},
      {"2027-03-05 23:60:00", "", "2027-03-05 23:60:00"},
      {"2027-03-05 23:59:60", "", "2027-03-05 23:59:60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Result<std::string> got = flagTime(c.typed, "00:00:00", "开始时间");
    if (c.sent.empty()) {
      ASSERT_FALSE(got.ok());
      EXPECT_EQ(got.message(), "开始时间不存在: " + c.refusal + forms);
    } else {
      ASSERT_TRUE(got.ok()) << got.message();
      EXPECT_EQ(*got, c.sent);
    }
  }
  Result<std::string> end = flagTime("2027-02-30", "23:59:59", "结束时间");
  EXPECT_EQ(end.message(), "结束时间不存在: 2027-02-30" + forms);
}

TEST(CheckTimeOrder, OnlyTwoRealDateTimesAreCompared) {
  EXPECT_TRUE(checkTimeOrder("2027-03-05 00:00:00", "2027-03-05 00:00:00").ok());
  EXPECT_TRUE(checkTimeOrder("2027-03-05 00:00:00", "2027-03-06 00:00:00").ok());
  EXPECT_TRUE(checkTimeOrder("明天", "2020-01-01 00:00:00").ok());
  EXPECT_TRUE(checkTimeOrder("2027-03-05 08:00", "2027-03-01 00:00:00").ok());
  Status s = checkTimeOrder("2027-03-05 00:00:00", "2027-03-01 23:59:59");
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(),
            "结束时间不能早于开始时间（开始: 2027-03-05 00:00:00，结束: 2027-03-01 23:59:59）");
}

}  // namespace
}  // namespace brivon::prompt
