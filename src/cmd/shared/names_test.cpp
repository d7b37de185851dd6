/*
 * Checks the names of states and types against literal tables, so a change of wording in the code
 * under test shows up here. The tables mix known codes with ones that must take the fallback. The
 * last test converts numbers to types and back.
 */
#include "cmd/shared/names.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace brivon::cmd {
namespace {

// Every type in every style, and numbers that name no type.
TEST(ActivityStates, FmStatusBecomesAStateWithItsName) {
  struct Case {
    const char* fmStatus;
    std::optional<ActivityState> state;
    std::optional<std::string> name;
  } cases[] = {
      {"1", ActivityState::Running, "进行中"},    {"2", ActivityState::Ended, "已结束"},
      {"3", ActivityState::NotStarted, "未开始"}, {"", std::nullopt, std::nullopt},
      {"0", std::nullopt, std::nullopt},          {" 1", std::nullopt, std::nullopt},
  };
  // The row " 1" pins the exact comparison: a leading space is not trimmed, so the text names no
  // state.
  for (const Case& c : cases) {
    EXPECT_EQ(activityStateOf(c.fmStatus), c.state) << c.fmStatus;
    EXPECT_EQ(activityStatusName(c.fmStatus), c.name) << c.fmStatus;
    // stateName needs a real state, so the nullopt rows skip it; a row with a state must also have
    // a name, which is dereferenced here.
    if (c.state) {
      EXPECT_EQ(stateName(*c.state), *c.name) << c.fmStatus;
    }
  }
}

TEST(ActivityTypeNames, EachStyleReadsAsItsCommandsPrintIt) {
  struct Case {
    std::int64_t number;
    std::string detail;
    std::string plain;
    std::string shortName;
  };
  // In the fallback rows the three styles agree, and -106 keeps its sign instead of matching 106.
  const Case cases[] = {
      {101, "收费报名", "收费报名", "收费"},     {106, "brivon报名", "通用brivon", "brivon"},
      {109, "打卡brivon", "打卡brivon", "打卡"}, {0, "类型0", "类型0", "类型0"},
      {107, "类型107", "类型107", "类型107"},    {-106, "类型-106", "类型-106", "类型-106"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Called without a style to pin the default argument, which must equal Detail.
    EXPECT_EQ(activityTypeName(c.number), c.detail);
    EXPECT_EQ(activityTypeName(c.number, TypeNameStyle::Detail), c.detail);
    EXPECT_EQ(activityTypeName(c.number, TypeNameStyle::Plain), c.plain);
    EXPECT_EQ(activityTypeName(c.number, TypeNameStyle::Short), c.shortName);
  }
}

TEST(ActivityTypeNames, NumbersAndTypesRoundTrip) {
  // The literal list fixes members and order; the loop below would still pass if a type were
  // dropped from kActivityTypes.
  EXPECT_EQ(activityTypeNumbers(), (std::vector<std::string>{"101", "106", "109"}));
  for (const ActivityType type : kActivityTypes) {
    EXPECT_EQ(activityTypeOf(typeNumber(type)), type);
  }
  EXPECT_EQ(activityTypeOf(109), ActivityType::ClockIn);
  EXPECT_EQ(activityTypeOf(108), std::nullopt);
}

}  // namespace
}  // namespace brivon::cmd
