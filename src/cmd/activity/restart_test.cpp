// restart's argument rule, checked before the handler.
#include "cmd/activity/restart.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using RestartCommand = CommandFixture;

TEST_F(RestartCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"restart"}, "accepts 1 arg(s), received 0");
}

// As update: bare dates completed, impossible ones refused before anything
// is fetched, an end before the begin refused before the restart.
TEST_F(RestartCommand, TimesAreCompletedAndCheckedBeforeTheRestart) {
  const std::string detail =
      R"({"status":1,"data":{"activityDetail":{"id":5,"name":"晨跑","fmStatus":2,)"
      R"("beginTime":"2027-03-01 00:00:00","endTime":"2027-03-10 23:59:59"}}})";
  // An impossible date stops the run before the detail call, so `fetched` is false there. A wrong
  // order can only be seen against the stored times, so those rows expect one fetch.
  struct Case {
    std::vector<std::string> flags;
    std::string message;  // empty: sent
    bool fetched;
  };
  // April has 30 days and 2027 is not a leap year, which makes the first two dates impossible. The
  // third is a real date but lies before the stored begin of 2027-03-01.
  const Case cases[] = {
      {{"-b", "2027-04-31"},
       "开始时间不存在: 2027-04-31（请用 2026-05-27 或 2026-05-27 00:00:00）",
       false},
      {{"-e", "2027-02-29"},
       "结束时间不存在: 2027-02-29（请用 2026-05-27 或 2026-05-27 00:00:00）",
       false},
      {{"-e", "2027-02-05"},
       "结束时间不能早于开始时间（开始: 2027-03-01 00:00:00，结束: 2027-02-05 23:59:59）",
       true},
      {{"-e", "2027-03-05"}, "", true},
  };
  login();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    // The transport keeps its requests from one case to the next; without this the counts below
    // would add up over the loop.
    transport.requests.clear();
    transport.on("POST /activity/activityDetail", 200, detail);
    transport.on("POST /activity/restartActivity", 200, R"({"status":1,"data":true})");
    std::vector<std::string> line = {"restart", "45480", "--confirm"};
    line.insert(line.end(), c.flags.begin(), c.flags.end());
    Status s = run(line);
    EXPECT_EQ(transport.to("POST /activity/activityDetail").size(), c.fetched ? 1u : 0u);
    if (!c.message.empty()) {
      ASSERT_FALSE(s.ok());
      EXPECT_EQ(s.message(), c.message);
      // Not even the activity header appears, because the order of the times is checked before it
      // is printed.
      EXPECT_EQ(out(), "");
      EXPECT_TRUE(transport.to("POST /activity/restartActivity").empty());
      continue;
    }
    ASSERT_TRUE(s.ok()) << s.message();
    const auto sent = transport.to("POST /activity/restartActivity");
    ASSERT_EQ(sent.size(), 1u);
    // The id is the one from the command line, not the 5 in the fetched detail, and the begin is
    // the stored one although only -e was given.
    EXPECT_EQ(sent[0].body,
              R"({"beginTime":"2027-03-01 00:00:00","endTime":"2027-03-05 23:59:59","id":45480})");
  }
}

}  // namespace
}  // namespace brivon::cmd
