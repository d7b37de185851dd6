// restart in-process: its argument rule and the line it parses, then its
// runs (the times, the confirmation, the body, what it shows).
#include "cmd/activity/restart.h"

#include <optional>

#include "support/state_command_fixture.h"

namespace brivon::cmd {
namespace {

using testing::detailWithStatus;
using testing::kOldTimes;
using testing::kStateHeader;

using RestartCommand = StateCommandFixture;

constexpr const char* kRestartRoute = "POST /activity/restartActivity";

TEST_F(RestartCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"restart"}, "accepts 1 arg(s), received 0");
}

// As update: bare dates completed, impossible ones refused before anything
// is fetched, an end before the begin refused before the restart.
TEST_F(RestartCommand, TimesAreCompletedAndCheckedBeforeTheRestart) {
  const std::string detail =
      R"({"status":1,"data":{"activityDetail":{"id":5,"name":"晨跑","fmStatus":2,)"
      R"("beginTime":"2027-03-01 00:00:00","endTime":"2027-03-10 23:59:59"}}})";
  struct Case {
    std::vector<std::string> flags;
    std::string message;  // empty: sent
    bool fetched;
  };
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
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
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
      EXPECT_EQ(out(), "");
      EXPECT_TRUE(transport.to("POST /activity/restartActivity").empty());
      continue;
    }
    ASSERT_TRUE(s.ok()) << s.message();
    const auto sent = transport.to("POST /activity/restartActivity");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body,
              R"({"beginTime":"2027-03-01 00:00:00","endTime":"2027-03-05 23:59:59","id":45480})");
  }
}

TEST_F(RestartCommand, ParsesTheLine) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    RestartOptions options;
  } cases[] = {
      {.name = "ID alone", .args = {"restart", "45480"}, .options = {.activityID = "45480"}},
      {.name = "new times, confirmed",
       .args = {"restart", "-b", "2026-06-01", "45480", "--end", " x ", "--confirm"},
       .options = {.activityID = "45480", .begin = "2026-06-01", .end = " x ", .confirm = true}},
      {.name = "for a script",
       .args = {"restart", "45480", "--json"},
       .options = {.activityID = "45480", .json = true}},
  };
  expectParses<RestartOptions>(restartCommand, cases);
}

TEST_F(RestartCommand, ShowsDecidesAndSends) {
  const StateRun cases[] = {
      {.name = "running, the times kept",
       .args = {"restart", "45480"},
       .detail = detailWithStatus("1"),
       .input = "YES\n",
       .out = kStateHeader + "进行中\n" + kOldTimes +
              "  新时间: 2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n"
              "    确认重启该活动 [Y/n]: \n  活动已重启! (ID: 45480)\n"
              "  新时间: 2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n"
              "  响应: {\"done\":true}\n\n",
       .body = R"({"beginTime":"2026-05-27 00:00:00","endTime":"2026-06-01 23:59:59","id":45480})"},
      {.name = "a new end only",
       .args = {"restart", "45480", "-e", "2026-06-30 23:59:59", "--confirm"},
       .detail = detailWithStatus("2"),
       .out = kStateHeader + "已结束\n" + kOldTimes +
              "  新时间: 2026-05-27 00:00:00 ~ 2026-06-30 23:59:59\n\n"
              "  活动已重启! (ID: 45480)\n"
              "  新时间: 2026-05-27 00:00:00 ~ 2026-06-30 23:59:59\n"
              "  响应: {\"done\":true}\n\n",
       .body = R"({"beginTime":"2026-05-27 00:00:00","endTime":"2026-06-30 23:59:59","id":45480})"},
      {.name = "a bare date completed, other text trimmed",
       .args = {"restart", "45480", "-b", "2026-06-01", "-e", " x ", "--confirm"},
       .detail = detailWithStatus("5"),
       .out = kStateHeader + "\n" + kOldTimes +
              "  新时间: 2026-06-01 00:00:00 ~ x\n\n  活动已重启! (ID: 45480)\n"
              "  新时间: 2026-06-01 00:00:00 ~ x\n  响应: {\"done\":true}\n\n",
       .body = R"({"beginTime":"2026-06-01 00:00:00","endTime":"x","id":45480})"},
      {.name = "declined",
       .args = {"restart", "45480"},
       .input = "n",
       .outEnds = "[Y/n]:   已取消。\n"},
      {.name = "a detail that is no object leaves everything empty",
       .args = {"restart", "45480", "--confirm"},
       .detail = R"("oops")",
       .answer = "null",
       .outHas = "\n  活动:  (ID: 45480)\n  当前状态: \n  原时间:  ~ \n",
       .body = R"({"beginTime":"","endTime":"","id":45480})"},
  };
  for (const StateRun& c : cases) check(c, kRestartRoute);
}

}  // namespace
}  // namespace brivon::cmd
