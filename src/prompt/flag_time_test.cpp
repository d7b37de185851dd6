#include "prompt/flag_time.h"

#include <gtest/gtest.h>

namespace brivon::prompt {
namespace {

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
