// stop through the real binary: a refusal's exit status and report on
// standard error (its runs are in src/cmd/activity/stop_test.cpp).
#include "support/e2e/state_change_fixture.h"

namespace brivon::e2e {
namespace {

using StopFailureTest = StateFailureTest;

TEST_P(StopFailureTest, ReportsTheWrappedRefusal) { check(GetParam()); }

// The two prefixes tell which step was refused: ending the activity or fetching its detail.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StopFailureTest,
    ::testing::Values(FailureCase{"Stop", "stop", "POST /activity/earlyTermination",
                                  "提前结束活动失败: 无权操作"},
                      FailureCase{"StopDetail", "stop", "", "获取活动详情失败: 活动不存在"}),
    [](const auto& info) { return std::string(info.param.name); });

using StopCommand = StateChangeTest;

// Only y/n style answers count: 是 is not taken as yes, the question is put again, and the second
// line, n, then declines. Declining is a normal outcome, so the exit status is 0.
TEST_F(StopCommand, UnrecognisedAnswerAsksAgain) {
  svc.ok(kDetailRoute, detailWithStatus("3"));
  RunResult r = brivon({"stop", "45480"}, "是\nn\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Piped input is not echoed, so the warning follows the prompt on the same line.
  EXPECT_TRUE(
      r.out.ends_with("    确认提前结束该活动 [Y/n]:   ⚠️  请输入 y 或 n\n"
                      "    确认提前结束该活动 [Y/n]:   已取消。\n"))
      << r.out;
  EXPECT_TRUE(stateCalls().empty());
}

}  // namespace
}  // namespace brivon::e2e
