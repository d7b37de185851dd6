/*
 * Pins down the accepted date-time form and the state rule at the edges of an activity's period.
 * The state cases pass a fixed `now`, so their results do not depend on the clock.
 */
#include "sandbox/domain/clock.h"

#include <gtest/gtest.h>

namespace brivon::sandbox {
namespace {

TEST(DateTimeText, AcceptsOnlyTheServiceForm) {
  EXPECT_TRUE(isDateTimeText("2026-05-27 00:00:00"));
  EXPECT_TRUE(isDateTimeText("2026-12-31 23:59:59"));
  // The text with a leading space still has 19 characters, so it gets past the length check and
  // must fail on its shape.
  for (const char* bad :
       {"2026-05-27", "2026/05/27 00:00:00", "2026-13-01 00:00:00", "2026-05-27 24:00:00",
        "2026-05-27T00:00:00", " 2026-05-27 00:00:0", "2026-05-00 00:00:00"}) {
    EXPECT_FALSE(isDateTimeText(bad)) << bad;
  }
  EXPECT_TRUE(isDateTimeText(nowText()));
}

TEST(ActivityState, FollowsTheTimesUnlessChangedByHand) {
  Activity a;
  // The end is one second before 2026-06-01 00:00:00, so the cases cover both sides of it. Stopped
  // wins even before the begin, while StartedEarly lifts the begin but not the end.
  a.config = {{"beginTime", "2026-05-01 00:00:00"}, {"endTime", "2026-05-31 23:59:59"}};
  struct Case {
    Override override;
    const char* now;
    const char* fmStatus;
  } cases[] = {
      {Override::None, "2026-04-30 12:00:00", "3"},
      {Override::None, "2026-05-01 00:00:00", "1"},
      {Override::None, "2026-05-31 23:59:59", "1"},
      {Override::None, "2026-06-01 00:00:00", "2"},
      {Override::Stopped, "2026-04-30 12:00:00", "2"},
      {Override::Stopped, "2026-05-10 12:00:00", "2"},
      {Override::StartedEarly, "2026-04-30 12:00:00", "1"},
      {Override::StartedEarly, "2026-06-01 00:00:00", "2"},
  };
  for (const Case& c : cases) {
    a.override = c.override;
    EXPECT_EQ(fmStatusAt(a, c.now), c.fmStatus) << c.now;
  }
  // The list has its own codes for the same states.
  EXPECT_EQ(listStateOf("1"), "3");
  EXPECT_EQ(listStateOf("2"), "2");
  EXPECT_EQ(listStateOf("3"), "1");
}

}  // namespace
}  // namespace brivon::sandbox
