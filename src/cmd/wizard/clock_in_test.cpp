/*
 * Feeds scripted answers to the clock-in dialogue and compares the resulting block, written as
 * JSON, with an expected one. Expected blocks start from kDefaults and list just the members a
 * case changes, so a new fixed member of the block needs one edit there. Other tests compare the
 * printed dialogue, and the date, name and answer checks are also tested directly, without a
 * console. The order of the input lines follows the order of the questions, so moving or adding a
 * question shifts the answers of the cases after it.
 */
#include "cmd/wizard/clock_in.h"

#include <gtest/gtest.h>

#include "cmd/wizard/answer_numbers.h"
#include "model/records.h"
#include "support/scripted_console.h"

namespace brivon::cmd::wizard {
namespace {

// Also written out as randomDecimal in kDefaults, so the two must change together.
constexpr std::int64_t kNow = 1716000000123;
constexpr platform::Date kToday{2026, 5, 27};

// Every question answered with Enter: daily, all day, no review, reminder
// at 10:00, make-up clock-ins allowed.
const json::Value kDefaults = json::Value::parse(R"({
  "beginTime":"00:00","endTime":"23:59","checkSwitch":2,"checkTimes":0,
  "clockFrequency":"0,1,2,3,4,5,6","clockFrequencyName":"每天","clockFrequencyType":3,
  "clockInTimeSlot":[{"endTime":"23:59","ifDel":2,"randomDecimal":1716000000123,"startTime":"00:00"}],
  "clockLocationStatus":2,"clockMaxNum":1,"clockMaxSwitch":2,"clockRemindStatus":1,
  "clockSupplyStatus":1,"clockSupplyType":-1,"multiPeriodSwitch":2,"remindTime":"10:00",
  "supplyTimes":"-1"})");

TEST(LastDayOfMonth, CarriesLeapYearsAndYearEnds) {
  struct Case {
    platform::Date date;
    int expected;
  };
  // Covers both leap rules: 2024 has a 29 February, while 2100 divides by 100 but not by 400 and
  // has none. The start days vary from first to last, since the result must depend on the month
  // and not on the day.
  const Case cases[] = {{{2026, 2, 10}, 28}, {{2024, 2, 1}, 29},  {{2026, 12, 31}, 31},
                        {{2026, 4, 30}, 30}, {{2026, 1, 31}, 31}, {{2100, 2, 5}, 28}};
  for (const Case& c : cases) {
    EXPECT_EQ(lastDayOfMonth(c.date), c.expected) << c.date.year << "-" << c.date.month;
  }
}

TEST(ClockFrequencyName, StoredNamesDifferFromTheMenuFor6And7) {
  EXPECT_EQ(clockFrequencyName(6), "自定义周几打卡");
  EXPECT_EQ(clockFrequencyName(7), "自定义日期打卡");
  EXPECT_EQ(clockFrequencyName(8), "一次性打卡");
  // 9 is not in the table, so the lookup runs to its end and returns an empty view.
  EXPECT_EQ(clockFrequencyName(9), "");
}

// One run of the dialogue: the typed lines, the day it takes place, and how the block then differs
// from the defaults.
struct FrequencyCase {
  const char* name;
  std::string input;
  platform::Date today;
  json::Value changes;  // members that differ from kDefaults (null: absent)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FrequencyCase. It makes a failure show the case name instead of the raw contents.
void PrintTo(const FrequencyCase& c, std::ostream* os) { *os << c.name; }

class AskClockInTest : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(AskClockInTest, BuildsTheBlockOfEachFrequency) {
  const FrequencyCase& c = GetParam();
  // Once the input runs out, questions that have a default take it, so a case can stop after its
  // last interesting answer.
  ScriptedConsole s(c.input);
  Result<model::FmClockIn> block = askClockIn(s.console, c.today, kNow);
  ASSERT_TRUE(block.ok()) << block.message();
  json::Value expected = kDefaults;
  for (const auto& [key, value] : c.changes.items()) {
    // The member has to be erased: a stored null would be written as "remindTime":null and would
    // not match a block that leaves the member out.
    if (value.is_null()) {
      expected.erase(key);
    } else {
      expected[key] = value;
    }
  }
  // Comparing the whole text also catches members that the case does not expect. The printed
  // dialogue is added on failure, to show which question took which line.
  EXPECT_EQ(json::write(model::toGeneric(*block)), json::write(expected)) << s.printed();
}

// An empty line is Enter. In WorkdaysWithReviewNoReminderNoMakeUp the lines answer begin, end,
// kind, review, reminder and make-up; the n for the reminder means no time is asked.
// CustomWeekdaysAsTyped gives Enter to the review, then its weekday list, because the prompt order
// puts the schedule before the review: the empty line after 6 is refused by the required question
// and the list is the second try. In OneOffCountsAndNeverMakesUp, abc is refused and the ended
// input then leaves the count at its default 0. Case names become test names, so they must be
// unique and use letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Frequencies, AskClockInTest,
                         ::testing::Values(FrequencyCase{"EndOfInputTakesEveryDefault", "", kToday,
                                                         json::Value::object()},
                                           FrequencyCase{"MonthlyInFebruary",
                                                         "\n\n1\n",
                                                         {2026, 2, 3},
                                                         {{"clockFrequencyType", 1},
                                                          {"clockFrequencyName", "每月"},
                                                          {"dayOfDate", "28"},
                                                          {"timeOfDay", "20:00"}}},
                                           FrequencyCase{"MonthlyInDecember",
                                                         "\n\n1\n",
                                                         {2026, 12, 1},
                                                         {{"clockFrequencyType", 1},
                                                          {"clockFrequencyName", "每月"},
                                                          {"dayOfDate", "31"},
                                                          {"timeOfDay", "20:00"}}},
                                           FrequencyCase{"Weekly",
                                                         "\n\n2\n",
                                                         kToday,
                                                         {{"clockFrequencyType", 2},
                                                          {"clockFrequencyName", "每周"},
                                                          {"dayOfDate", "6"},
                                                          {"timeOfDay", "20:00"}}},
                                           FrequencyCase{"WorkdaysWithReviewNoReminderNoMakeUp",
                                                         "08:00\n09:30\n4\ny\nn\nn\n",
                                                         kToday,
                                                         {{"clockFrequencyType", 4},
                                                          {"clockFrequencyName", "法定工作日"},
                                                          {"beginTime", "08:00"},
                                                          {"endTime", "09:30"},
                                                          {"checkSwitch", 1},
                                                          {"clockRemindStatus", 2},
                                                          {"remindTime", nullptr},
                                                          {"clockSupplyStatus", 2},
                                                          {"clockInTimeSlot",
                                                           {{{"startTime", "08:00"},
                                                             {"endTime", "09:30"},
                                                             {"ifDel", 2},
                                                             {"randomDecimal", kNow}}}}}},
                                           FrequencyCase{"Holidays",
                                                         "\n\n5\n",
                                                         kToday,
                                                         {{"clockFrequencyType", 5},
                                                          {"clockFrequencyName", "法定节假日"}}},
                                           FrequencyCase{"CustomWeekdaysAsTyped",
                                                         "\n\n6\n\n0, 2,4\n\n\n21:30\n\n",
                                                         kToday,
                                                         {{"clockFrequencyType", 6},
                                                          {"clockFrequencyName", "自定义周几打卡"},
                                                          {"clockFrequency", "0, 2,4"},
                                                          {"remindTime", "21:30"}}},
                                           FrequencyCase{"CustomDates",
                                                         "\n\n7\n2026-06-01,2026-06-15\n",
                                                         kToday,
                                                         {{"clockFrequencyType", 7},
                                                          {"clockFrequencyName", "自定义日期打卡"},
                                                          {"customDate", "2026-06-01,2026-06-15"}}},
                                           FrequencyCase{"OneOffCountsAndNeverMakesUp",
                                                         "\n\n8\n\nabc\n",
                                                         kToday,
                                                         {{"clockFrequencyType", 8},
                                                          {"clockFrequencyName", "一次性打卡"},
                                                          {"clockSupplyStatus", 2}}},
                                           FrequencyCase{"OneOffWithACount",
                                                         "\n\n8\n\n3\n",
                                                         kToday,
                                                         {{"clockFrequencyType", 8},
                                                          {"clockFrequencyName", "一次性打卡"},
                                                          {"checkTimes", 3},
                                                          {"clockSupplyStatus", 2}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AskClockIn, OneOffDialogueAsksForTheCountAndSkipsMakeUp) {
  // The lines answer begin, end, 9 (refused), 8, review, count 2, reminder and its time.
  ScriptedConsole s("\n\n9\n8\n\n2\n\n\n");
  ASSERT_TRUE(askClockIn(s.console, kToday, kNow).ok());
  // The full text is compared, so wording and order both count. It ends at the reminder time,
  // which shows that no make-up question follows.
  EXPECT_EQ(
      s.printed(),
      "\n  ── 打卡配置 ──\n" + question("  打卡开始时间 [00:00]") +
          question("  打卡结束时间 [23:59]") +
          "  打卡频率:\n"
          "    1=每月  2=每周  3=每天  4=法定工作日  5=法定节假日  6=自定义周几  7=自定义日期  "
          "8=一次性打卡\n" +
          question("  请选择 [3]") + "  ⚠️  请输入 1/2/3/4/5/6/7/8 之一\n" +
          question("  请选择 [3]") + question("  是否开启打卡审核 [y/N]") + "  一次性打卡次数:\n" +
          question("  打卡次数（0=不限制） [0]") + question("  是否开启打卡提醒 [Y/n]") +
          question("  提醒时间 [10:00]"));
}

TEST(AskClockIn, CustomWeekdaysShowTheirHelpAndEndOfInputFails) {
  // The input ends right after the kind is chosen, so the weekday question is printed but gets no
  // answer. Having no default to fall back on, it fails.
  ScriptedConsole s("\n\n6\n");
  Result<model::FmClockIn> block = askClockIn(s.console, kToday, kNow);
  ASSERT_FALSE(block.ok());
  // Searches for the help together with its question instead of comparing everything, so the
  // earlier part of the dialogue can change without breaking this test.
  EXPECT_NE(s.printed().find("  请选择打卡的星期（可多选，逗号分隔）:\n"
                             "    0=周一  1=周二  2=周三  3=周四  4=周五  5=周六  6=周日\n"
                             "    示例: 0,2,4 表示周一三五打卡\n" +
                             question("  选择周几")),
            std::string::npos)
      << s.printed();
  // The error must name the question at which the input ended.
  EXPECT_NE(block.message().find("选择周几"), std::string::npos) << block.message();
}

TEST(ClockTimeProblem, OnlyHoursAndMinutesOfTheDay) {
  for (const char* good : {"00:00", "23:59", "08:30", "12:00"}) {
    EXPECT_EQ(clockTimeProblem(good), "") << good;
  }
  // The cases fail at different steps: "8:30" on length, "08-30" on the colon, "ab:cd" on the
  // digits, "24:00" on the hour and "23:60" on the minute. The full-width digits take three bytes
  // each in UTF-8, so that text fails on length as well.
  for (const char* bad : {"25:99", "24:00", "23:60", "8:30", "08:3", "0830", "08-30", "",
                          "08:30:00", "ab:cd", "０８:３０"}) {
    EXPECT_EQ(clockTimeProblem(bad), kBadClockTime) << bad;
  }
}

TEST(WeekdaysProblem, CommaSeparatedDigitsZeroToSix) {
  // "2,2" passes because repeated days are not refused, and the order of the days is not checked
  // either.
  for (const char* good : {"0", "6", "0,2,4", "0, 2,4", " 1 ,3 ", "0,1,2,3,4,5,6", "2,2"}) {
    EXPECT_EQ(weekdaysProblem(good), "") << good;
  }
  // "06" and "1;2" fail because a piece must be a single character, "0,,2" and ",1" because of an
  // empty piece. "0,8" shows that pieces after the first are checked too.
  for (const char* bad : {"8", "7", "-1", "0,,2", "0,2,", ",1", "", "06", "1;2", "一", "0,8"}) {
    EXPECT_EQ(weekdaysProblem(bad), kBadWeekdays) << bad;
  }
}

TEST(AskClockIn, RefusedTimesWeekdaysAndCountsAreAskedAgain) {
  // The question and reason are the texts expected on the console; changes lists the members that
  // differ from kDefaults once the second answer is taken.
  struct Case {
    const char* name;
    std::string input;
    std::string question;
    std::string_view reason;
    json::Value changes;
  };
  // Each input holds one refused answer followed by an accepted one. BeginTime also changes the
  // time slot, which repeats the window. In EndTime, Enter after the refused 24:00 takes the
  // default 23:59, so nothing differs. RemindTime needs five empty lines first: begin, end, kind,
  // review and reminder.
  const Case cases[] = {
      {"BeginTime",
       "25:99\n07:00\n\n\n\n\n\n",
       question("  打卡开始时间 [00:00]"),
       kBadClockTime,
       {{"beginTime", "07:00"},
        {"clockInTimeSlot",
         {{{"startTime", "07:00"}, {"endTime", "23:59"}, {"ifDel", 2}, {"randomDecimal", kNow}}}}}},
      {"EndTime", "\n24:00\n\n\n\n\n\n", question("  打卡结束时间 [23:59]"), kBadClockTime,
       json::Value::object()},
      {"RemindTime",
       "\n\n\n\n\n9点\n21:30\n\n",
       question("  提醒时间 [10:00]"),
       kBadClockTime,
       {{"remindTime", "21:30"}}},
      {"Weekday",
       "\n\n6\n8\n1,3\n\n\n\n\n",
       question("  选择周几"),
       kBadWeekdays,
       {{"clockFrequencyType", 6},
        {"clockFrequencyName", "自定义周几打卡"},
        {"clockFrequency", "1,3"}}},
      {"OneOffCount",
       "\n\n8\n\n-1\n2\n\n\n",
       question("  打卡次数（0=不限制） [0]"),
       kCheckTimesRule.notInRange,
       {{"clockFrequencyType", 8},
        {"clockFrequencyName", "一次性打卡"},
        {"checkTimes", 2},
        {"clockSupplyStatus", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole s(c.input);
    Result<model::FmClockIn> block = askClockIn(s.console, kToday, kNow);
    ASSERT_TRUE(block.ok()) << block.message();
    // Question, reason and question must stand directly one after another: the refusal is
    // explained once and the same question comes straight back.
    EXPECT_NE(
        s.printed().find(c.question + "  ⚠️  " + std::string(c.reason) + "\n" + c.question),
        std::string::npos)
        << s.printed();
    json::Value expected = kDefaults;
    // Unlike the frequency test, this loop does not treat null as absent, so a case here can
    // change or add members but not remove one.
    for (const auto& [key, value] : c.changes.items()) expected[key] = value;
    EXPECT_EQ(json::write(model::toGeneric(*block)), json::write(expected));
  }
}

TEST(AskClockIn, EndOfInputAfterARefusedWeekdayFails) {
  // 9 is refused and no second answer comes. The refused text must not slip into the block: a
  // required question fails here, where one with a default would take that default.
  ScriptedConsole s("\n\n6\n9\n");
  Result<model::FmClockIn> block = askClockIn(s.console, kToday, kNow);
  ASSERT_FALSE(block.ok());
  EXPECT_NE(block.message().find("选择周几"), std::string::npos) << block.message();
}

}  // namespace
}  // namespace brivon::cmd::wizard
