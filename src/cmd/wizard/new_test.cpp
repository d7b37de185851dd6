// new driven in process, where the day matters: the smart dates and the
// monthly clock-in day come from the fixture's fixed clock.
#include "cmd/wizard/new.h"

#include <gtest/gtest.h>

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

// Adds to the fixture the answers one creation needs and a way to read back the posted request.
class NewCommandTest : public CommandFixture {
 protected:
  // Must run before run(). The last route answers status 0 with a message, yet both tests still
  // expect the command to succeed.
  void scriptCreation() {
    transport.on("POST /activity/updateActivity", 200, R"({"status":1,"data":45480})");
    transport.on("POST /activity/updateActivitySignList", 200, R"({"status":1,"data":true})");
    transport.on("POST /activity/activityDetail", 200,
                 R"({"status":1,"data":{"activityDetail":{"activityKey":"k"}}})");
    transport.on("POST /activity/getActivityCode", 200, R"({"status":0,"msg":"无码"})");
  }

  // Expects exactly one creation post. It uses EXPECT and early returns because ASSERT macros need
  // a function returning void; on failure the caller gets a null value.
  json::Value sentRequest() {
    auto sent = transport.to("POST /activity/updateActivity");
    EXPECT_EQ(sent.size(), 1u);
    if (sent.empty()) return json::Value();
    Result<json::Value> body = json::parse(sent[0].body);
    EXPECT_TRUE(body.ok());
    return body.ok() ? *body : json::Value();
  }
};

TEST_F(NewCommandTest, SmartDatesCountFromToday) {
  login();
  scriptCreation();
  // Both dates count from this day: 明天 is 12-31, and +3 gives 01-02 of the next year. Counting +3
  // from the begin date would give 01-03.
  today = {2026, 12, 30};
  // Name, no description, type 1, begin 明天, end +3, no fields, confirm.
  ASSERT_TRUE(run({"new"}, "周末聚餐\n\n\n明天\n+3\n\n\n").ok()) << err();
  EXPECT_NE(out().find("     → 2026-12-31 00:00:00\n"), std::string::npos) << out();
  EXPECT_NE(out().find("     → 2027-01-02 23:59:59\n"), std::string::npos) << out();
  const json::Value body = sentRequest();
  EXPECT_EQ(body["beginTime"], "2026-12-31 00:00:00");
  EXPECT_EQ(body["endTime"], "2027-01-02 23:59:59");
  // No fields were entered, so the sign list must not be posted although its route is scripted.
  EXPECT_TRUE(transport.to("POST /activity/updateActivitySignList").empty());
}

TEST_F(NewCommandTest, MonthlyClockInIsOnTheLastDayOfThisMonth) {
  login();
  struct Case {
    platform::Date today;
    const char* day;
  };
  // A common February, a leap February, a 31-day month already on its last day, and a 30-day
  // month.
  for (const Case& c : {Case{{2026, 2, 14}, "28"}, Case{{2028, 2, 1}, "29"},
                        Case{{2026, 12, 31}, "31"}, Case{{2026, 11, 30}, "30"}}) {
    // A fresh transport drops the earlier round's posts, which sentRequest() would otherwise
    // count, and its routes too, so they are scripted again.
    transport = client::FakeTransport();
    scriptCreation();
    today = c.today;
    // Type 2 (clock-in), default times, no fields, frequency 1, defaults.
    ASSERT_TRUE(run({"new"}, "打卡\n\n2\n\n7\n\n\n\n1\n\n\n\n\n\n").ok()) << err();
    const json::Value clock = sentRequest()["fmClockIn"];
    EXPECT_EQ(clock["clockFrequencyType"], 1.0);
    EXPECT_EQ(clock["dayOfDate"], c.day) << c.today.year << "-" << c.today.month;
    EXPECT_EQ(clock["timeOfDay"], "20:00");
    EXPECT_EQ(clock["clockInTimeSlot"][0]["randomDecimal"], static_cast<double>(nowMillis));
  }
}

}  // namespace
}  // namespace brivon::cmd
