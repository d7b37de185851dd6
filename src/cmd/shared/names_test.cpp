/*
 * Checks the activity type lookups in both directions: from a service number to its displayed name
 * in each style, and from a type to its number and back.
 */
#include "cmd/shared/names.h"

#include <gtest/gtest.h>

namespace brivon::cmd {
namespace {

// Every type in every style, and numbers that name no type.
TEST(ActivityTypeNames, EachStyleReadsAsItsCommandsPrintIt) {
  struct Case {
    std::int64_t number;
    std::string detail;
    std::string plain;
    std::string shortName;
  };
  // Only 106 reads differently in all three styles, so it catches a mixed-up style; -106 shows
  // that the sign survives in the fallback.
  const Case cases[] = {
      {101, "收费报名", "收费报名", "收费"},     {106, "brivon报名", "通用brivon", "brivon"},
      {109, "打卡brivon", "打卡brivon", "打卡"}, {0, "类型0", "类型0", "类型0"},
      {107, "类型107", "类型107", "类型107"},    {-106, "类型-106", "类型-106", "类型-106"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Leaving the style out must give the Detail name.
    EXPECT_EQ(activityTypeName(c.number), c.detail);
    EXPECT_EQ(activityTypeName(c.number, TypeNameStyle::Detail), c.detail);
    EXPECT_EQ(activityTypeName(c.number, TypeNameStyle::Plain), c.plain);
    EXPECT_EQ(activityTypeName(c.number, TypeNameStyle::Short), c.shortName);
  }
}

TEST(ActivityTypeNames, NumbersAndTypesRoundTrip) {
  EXPECT_EQ(activityTypeNumbers(), (std::vector<std::string>{"101", "106", "109"}));
  for (const ActivityType type : kActivityTypes) {
    EXPECT_EQ(activityTypeOf(typeNumber(type)), type);
  }
  EXPECT_EQ(activityTypeOf(109), ActivityType::ClockIn);
  // 108 lies between two known numbers, so a plain range check would fail here.
  EXPECT_EQ(activityTypeOf(108), std::nullopt);
}

}  // namespace
}  // namespace brivon::cmd
