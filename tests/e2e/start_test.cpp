// start through the real binary: the state rules, the confirmation, the
// body and the failures.
#include "support/e2e/state_change_fixture.h"

namespace brivon::e2e {
namespace {

using StartRuleTest = StateRuleTest;

// GoogleTest registers the suite under the name written here, so the instantiation below must use
// the same alias, not StateRuleTest.
TEST_P(StartRuleTest, ShowsDecidesAndSends) { check(GetParam()); }

// States "1" and "2" end with a message and name no route, so no start request is expected. State
// "3" asks first and gets "y". State "5" has no label, which leaves the status blank, yet with
// --confirm the request still goes out. The body carries only the ID.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartRuleTest,
    ::testing::Values(
        StateCase{"StartRunning",
                  {"start", "45480"},
                  "1",
                  "",
                  kHeader + "进行中\n  活动已经在进行中，无需操作。\n",
                  "",
                  ""},
        StateCase{"StartEnded",
                  {"start", "45480"},
                  "2",
                  "",
                  kHeader + "已结束\n  活动已结束，请使用 brivon restart 重新开启。\n",
                  "",
                  ""},
        StateCase{"StartNotStarted",
                  {"start", "45480"},
                  "3",
                  "y\n",
                  kHeader +
                      "未开始\n    确认立即开始该活动 [Y/n]: \n  活动已立即开始! (ID: 45480)\n"
                      "  响应: {\"done\":true}\n\n",
                  "POST /activity/startImmediately",
                  R"({"id":45480})"},
        StateCase{"StartUnknownStateIsBlank",
                  {"start", "45480", "--confirm"},
                  "5",
                  "",
                  kHeader + "\n\n  活动已立即开始! (ID: 45480)\n  响应: {\"done\":true}\n\n",
                  "POST /activity/startImmediately",
                  R"({"id":45480})"}),
    [](const auto& info) { return std::string(info.param.name); });

using StartDeclineTest = DeclineTest;

// The cancelled run is judged by check() from the fixture; this file supplies only the answer.
TEST_P(StartDeclineTest, NoAnswerCancelsWithoutACall) { check(GetParam()); }

// The answer has spaces around it, mixed case and a carriage return before the newline, and must
// still count as no.
INSTANTIATE_TEST_SUITE_P(Answers, StartDeclineTest,
                         ::testing::Values(DeclineCase{"StartWindowsLineEnd", "start", " No \r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

using StartFailureTest = StateFailureTest;

TEST_P(StartFailureTest, ReportsTheWrappedRefusal) { check(GetParam()); }

// The prefix of the message tells which step was refused. StartDetail leaves the route empty and
// expects the detail fetch's message instead of the start call's.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StartFailureTest,
    ::testing::Values(FailureCase{"Start", "start", "POST /activity/startImmediately",
                                  "立即开始活动失败: 无权操作"},
                      FailureCase{"StartDetail", "start", "", "获取活动详情失败: 活动不存在"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivon::e2e
