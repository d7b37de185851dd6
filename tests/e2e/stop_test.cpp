// stop through the real binary: the state rules, the confirmation, the
// body and the failures.
#include "support/e2e/state_change_fixture.h"

namespace brivon::e2e {
namespace {

using StopRuleTest = StateRuleTest;

TEST_P(StopRuleTest, ShowsDecidesAndSends) { check(GetParam()); }

// Each row gives the arguments, the fmStatus the detail reports, the typed input, the whole
// expected output, then the expected call and its body. Status 2 is already over, so its row
// expects no call. Status 3 asks first, and the bare newline takes the default Y. Status 5 has no
// label, so the number itself is printed as 状态5 and the activity is still ended. The flag is
// accepted before or after the ID.
INSTANTIATE_TEST_SUITE_P(
    Cases, StopRuleTest,
    ::testing::Values(
        StateCase{"StopEnded",
                  {"stop", "45480"},
                  "2",
                  "",
                  kHeader + "已结束\n  活动已经结束了，无需操作。\n\n",
                  "",
                  ""},
        StateCase{"StopNotStartedAsksAndSends",
                  {"stop", "45480"},
                  "3",
                  "\n",
                  kHeader +
                      "未开始\n    确认提前结束该活动 [Y/n]: \n  活动已提前结束! (ID: 45480)\n"
                      "  响应: {\"done\":true}\n\n",
                  "POST /activity/earlyTermination",
                  R"({"id":45480,"is_it_over":2,"userId":7})"},
        StateCase{"StopConfirmFlagSkipsTheQuestion",
                  {"stop", "45480", "--confirm"},
                  "1",
                  "",
                  kHeader + "进行中\n\n  活动已提前结束! (ID: 45480)\n  响应: {\"done\":true}\n\n",
                  "POST /activity/earlyTermination",
                  R"({"id":45480,"is_it_over":2,"userId":7})"},
        StateCase{"StopUnknownStateNamesIt",
                  {"stop", "--confirm", "45480"},
                  "5",
                  "",
                  kHeader + "状态5\n\n  活动已提前结束! (ID: 45480)\n  响应: {\"done\":true}\n\n",
                  "POST /activity/earlyTermination",
                  R"({"id":45480,"is_it_over":2,"userId":7})"}),
    [](const auto& info) { return std::string(info.param.name); });

using StopDeclineTest = DeclineTest;

TEST_P(StopDeclineTest, NoAnswerCancelsWithoutACall) { check(GetParam()); }

// Short, long and upper-case answers all have to decline.
INSTANTIATE_TEST_SUITE_P(Answers, StopDeclineTest,
                         ::testing::Values(DeclineCase{"StopN", "stop", "n\n"},
                                           DeclineCase{"StopNo", "stop", "no\n"},
                                           DeclineCase{"StopUpperN", "stop", "N\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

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

// stop does not reject a malformed ID as update does: abc becomes 0, and both the lookup and the
// termination carry that 0.
TEST_F(StopCommand, NonNumericIdGoesOnAsZero) {
  svc.ok(kDetailRoute, detailWithStatus("1"));
  // A null result still counts as success.
  svc.ok("POST /activity/earlyTermination", "null");
  RunResult r = brivon({"stop", "abc", "--confirm"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(svc.to(kDetailRoute).at(0).body, R"({"activityId":0})");
  EXPECT_EQ(svc.to("POST /activity/earlyTermination").at(0).body,
            R"({"id":0,"is_it_over":2,"userId":7})");
  EXPECT_NE(r.out.find("(ID: 0)"), std::string::npos) << r.out;
}

// As text, "2" would mean already ended and stop the command. As a number it does not decode, the
// state stays empty, the label is a bare 状态, and the call is still made.
TEST_F(StopCommand, UndecodableDetailGoesOnWithWhatDecoded) {
  // fmStatus as a number spoils the record; name and userId still arrive.
  svc.ok(kDetailRoute, R"({"activityDetail":{"name":"半坏","fmStatus":2,"userId":9}})");
  svc.ok("POST /activity/earlyTermination", "1");
  RunResult r = brivon({"stop", "45480", "--confirm"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n  活动: 半坏 (ID: 45480)\n  当前状态: 状态\n\n  活动已提前结束! (ID: 45480)\n"
            "  响应: 1\n\n");
  // The 9 comes from the damaged detail, which shows that a field after the bad one is still read.
  EXPECT_EQ(svc.to("POST /activity/earlyTermination").at(0).body,
            R"({"id":45480,"is_it_over":2,"userId":9})");
}

}  // namespace
}  // namespace brivon::e2e
