// restart through the real binary: the state rules, the confirmation, the
// body and the failures.
#include "support/e2e/state_change_fixture.h"

namespace brivon::e2e {
namespace {

using RestartRuleTest = StateRuleTest;

// The parameter list below feeds this one body, so a new restart situation is a new StateCase and
// not a new test.
TEST_P(RestartRuleTest, ShowsDecidesAndSends) { check(GetParam()); }

// The lambda turns each case's name into the test's name, so names must be unique and made of
// characters GoogleTest accepts. The three cases cover where the new times come from: with neither
// -b nor -e both old times are sent again, with -e alone the begin time is kept, and with both
// nothing old is used. A bare -b 2026-06-01 gains 00:00:00, while text that is no date, " x ", is
// only trimmed and sent as x.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestartRuleTest,
    ::testing::Values(
        StateCase{
            "RestartRunningKeepsTimes",
            {"restart", "45480"},
            "1",
            "YES\n",
            kHeader + "进行中\n" + kOldTimes +
                "  新时间: 2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n"
                "    确认重启该活动 [Y/n]: \n  活动已重启! (ID: 45480)\n"
                "  新时间: 2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n"
                "  响应: {\"done\":true}\n\n",
            "POST /activity/restartActivity",
            R"({"beginTime":"2026-05-27 00:00:00","endTime":"2026-06-01 23:59:59","id":45480})"},
        StateCase{
            "RestartNewEndOnly",
            {"restart", "45480", "-e", "2026-06-30 23:59:59", "--confirm"},
            "2",
            "",
            kHeader + "已结束\n" + kOldTimes +
                "  新时间: 2026-05-27 00:00:00 ~ 2026-06-30 23:59:59\n\n"
                "  活动已重启! (ID: 45480)\n"
                "  新时间: 2026-05-27 00:00:00 ~ 2026-06-30 23:59:59\n"
                "  响应: {\"done\":true}\n\n",
            "POST /activity/restartActivity",
            R"({"beginTime":"2026-05-27 00:00:00","endTime":"2026-06-30 23:59:59","id":45480})"},
        StateCase{"RestartBareDateCompletedOtherTextTrimmed",
                  {"restart", "45480", "-b", "2026-06-01", "-e", " x ", "--confirm"},
                  "5",
                  "",
                  kHeader + "\n" + kOldTimes +
                      "  新时间: 2026-06-01 00:00:00 ~ x\n\n  活动已重启! (ID: 45480)\n"
                      "  新时间: 2026-06-01 00:00:00 ~ x\n  响应: {\"done\":true}\n\n",
                  "POST /activity/restartActivity",
                  R"({"beginTime":"2026-06-01 00:00:00","endTime":"x","id":45480})"}),
    [](const auto& info) { return std::string(info.param.name); });

using RestartDeclineTest = DeclineTest;

TEST_P(RestartDeclineTest, NoAnswerCancelsWithoutACall) { check(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Answers, RestartDeclineTest,
                         ::testing::Values(DeclineCase{"RestartN", "restart", "n"}),
                         [](const auto& info) { return std::string(info.param.name); });

using RestartFailureTest = StateFailureTest;

TEST_P(RestartFailureTest, ReportsTheWrappedRefusal) { check(GetParam()); }

// The two prefixes tell which call was refused: restart reads the activity's detail before it
// posts, so a failure there reports the detail message and not the restart one.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RestartFailureTest,
    ::testing::Values(FailureCase{"Restart", "restart", "POST /activity/restartActivity",
                                  "重启活动失败: 无权操作"},
                      FailureCase{"RestartDetail", "restart", "", "获取活动详情失败: 活动不存在"}),
    [](const auto& info) { return std::string(info.param.name); });

using RestartCommand = StateChangeTest;

// Restart goes on when the detail answer is a JSON string instead of an object: it still posts and
// exits 0, and name, state and times become empty text.
TEST_F(RestartCommand, DetailThatIsNoObjectLeavesEverythingEmpty) {
  svc.ok(kDetailRoute, R"("oops")");
  svc.ok("POST /activity/restartActivity", "null");
  RunResult r = brivon({"restart", "45480", "--confirm"});
  // A fatal check, because at(0) below needs a recorded request.
  ASSERT_EQ(r.status, 0) << r.err;
  // The id survives because it comes from the command line, not from the detail.
  EXPECT_EQ(svc.to("POST /activity/restartActivity").at(0).body,
            R"({"beginTime":"","endTime":"","id":45480})");
  EXPECT_TRUE(r.out.starts_with("\n  活动:  (ID: 45480)\n  当前状态: \n  原时间:  ~ \n")) << r.out;
}

}  // namespace
}  // namespace brivon::e2e
