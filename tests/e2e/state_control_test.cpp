// stop, start and restart through the real binary: the state rules, the
// confirmation, the bodies and the failures.
#include <gtest/gtest.h>

#include "service_fixture.h"

namespace brivon::e2e {
namespace {

// The status goes into the JSON as a quoted string and is not escaped, so pass plain text: "3"
// gives "fmStatus":"3". The name, userId 7 and both times reappear in the expected outputs and
// bodies below; change them together.
std::string detailWithStatus(const std::string& fmStatus) {
  return R"({"activityDetail":{"id":45480,"name":"周末聚餐","fmStatus":")" + fmStatus +
         R"(","userId":7,"beginTime":"2026-05-27 00:00:00","endTime":"2026-06-01 23:59:59"},"signList":[]})";
}

class StateControlTest : public ServiceTest {
 protected:
  // The login is in place before a test body runs its first command.
  StateControlTest() { box.login(); }
  // Every request other than the detail fetch.
  std::vector<testing::RecordedRequest> stateCalls() const {
    // Filtering out the detail route, instead of picking the three state routes, makes a request
    // to an unexpected address show up as well.
    std::vector<testing::RecordedRequest> calls;
    for (const auto& r : svc.requests()) {
      if (r.method + " " + r.target != kDetailRoute) calls.push_back(r);
    }
    return calls;
  }
};

// One run of a command: what the service says, what is typed, and what must be printed and sent.
struct StateCase {
  const char* name;
  std::vector<std::string> args;
  // As the labels in the table show, "1" is running, "2" ended and "3" not started; "5" stands for
  // a state the program does not know.
  std::string fmStatus;
  std::string input;
  // Compared whole, so spaces and blank lines count.
  std::string out;
  std::string route;  // empty: no state call expected
  // Compared only when route is set.
  std::string body;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class StateRuleTest : public StateControlTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateRuleTest, ShowsDecidesAndSends) {
  const StateCase& c = GetParam();
  svc.ok(kDetailRoute, detailWithStatus(c.fmStatus));
  // All three routes answer with success, so a command that calls the wrong one still finishes and
  // is caught by the route comparison below.
  for (const char* route : {"POST /activity/earlyTermination", "POST /activity/startImmediately",
                            "POST /activity/restartActivity"}) {
    svc.ok(route, R"({"done":true})");
  }
  RunResult r = brivon(c.args, c.input);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, c.out);
  auto detail = svc.to(kDetailRoute);
  // Stops the test before detail[0] is read from an empty list, and also catches a second fetch.
  ASSERT_EQ(detail.size(), 1u);
  EXPECT_EQ(detail[0].body, R"({"activityId":45480})");
  auto calls = stateCalls();
  if (c.route.empty()) {
    EXPECT_TRUE(calls.empty());
    return;
  }
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method + " " + calls[0].target, c.route);
  EXPECT_EQ(calls[0].body, c.body);
}

// Ends just before the status label, so each case continues with its own label or, for an unknown
// state, with the line break.
const std::string kHeader = "\n  活动: 周末聚餐 (ID: 45480)\n  当前状态: ";
// Only restart prints this line; the times are those of detailWithStatus().
const std::string kOldTimes = "  原时间: 2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n";

// Stop does nothing in state "2", start does nothing in "1" and "2", and restart sends in each
// state tried here. An empty line at the question counts as yes, as do "y" and "YES". For the
// unknown "5", stop prints 状态5 while start and restart print a blank. Restart takes a missing -b
// or -e from the detail: with only -e 2026-06-30 23:59:59 the old begin time is sent along. Given
// times are not checked or trimmed, so " x " goes out with its spaces.
INSTANTIATE_TEST_SUITE_P(
    Commands, StateRuleTest,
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
                  R"({"id":45480,"is_it_over":2,"userId":7})"},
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
                  R"({"id":45480})"},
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
        StateCase{"RestartTimesGoOutAsTyped",
                  {"restart", "45480", "-b", "2026-06-01", "-e", " x ", "--confirm"},
                  "5",
                  "",
                  kHeader + "\n" + kOldTimes +
                      "  新时间: 2026-06-01 ~  x \n\n  活动已重启! (ID: 45480)\n"
                      "  新时间: 2026-06-01 ~  x \n  响应: {\"done\":true}\n\n",
                  "POST /activity/restartActivity",
                  R"({"beginTime":"2026-06-01","endTime":" x ","id":45480})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer is the raw standard input, line ending included.
struct DeclineCase {
  const char* name;
  std::string command;
  std::string answer;
};

void PrintTo(const DeclineCase& c, std::ostream* os) { *os << c.name; }

class DeclineTest : public StateControlTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(DeclineTest, NoAnswerCancelsWithoutACall) {
  const DeclineCase& c = GetParam();
  // State "3" makes both stop and start reach the question; in "1" or "2" start would end without
  // asking.
  svc.ok(kDetailRoute, detailWithStatus("3"));
  RunResult r = brivon({c.command, "45480"}, c.answer);
  ASSERT_EQ(r.status, 0) << r.err;
  // The typed answer is not echoed, so the cancel message follows the prompt on the same line.
  // Only the end is compared because the text before it differs by command.
  EXPECT_TRUE(r.out.ends_with("[Y/n]:   已取消。\n")) << r.out;
  EXPECT_TRUE(stateCalls().empty());
}

// Case, surrounding spaces and a carriage return do not matter, and the last case ends the input
// without a newline.
INSTANTIATE_TEST_SUITE_P(Answers, DeclineTest,
                         ::testing::Values(DeclineCase{"StopN", "stop", "n\n"},
                                           DeclineCase{"StopNo", "stop", "no\n"},
                                           DeclineCase{"StopUpperN", "stop", "N\n"},
                                           DeclineCase{"StartWindowsLineEnd", "start", " No \r\n"},
                                           DeclineCase{"RestartN", "restart", "n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// 是 is neither yes nor no: the command warns, repeats the question and reads the next line, where
// "n" cancels.
TEST_F(StateControlTest, UnrecognisedAnswerAsksAgain) {
  svc.ok(kDetailRoute, detailWithStatus("3"));
  RunResult r = brivon({"stop", "45480"}, "是\nn\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(
      r.out.ends_with("    确认提前结束该活动 [Y/n]:   ⚠️  请输入 y 或 n\n"
                      "    确认提前结束该活动 [Y/n]:   已取消。\n"))
      << r.out;
  EXPECT_TRUE(stateCalls().empty());
}

// Unlike signups, which rejects "abc" before any call, stop turns it into 0 and carries on. The
// body's ID comes from the argument, not from the detail's 45480, while userId 7 is still taken
// from the detail.
TEST_F(StateControlTest, NonNumericIdGoesOnAsZero) {
  svc.ok(kDetailRoute, detailWithStatus("1"));
  svc.ok("POST /activity/earlyTermination", "null");
  RunResult r = brivon({"stop", "abc", "--confirm"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(svc.to(kDetailRoute).at(0).body, R"({"activityId":0})");
  EXPECT_EQ(svc.to("POST /activity/earlyTermination").at(0).body,
            R"({"id":0,"is_it_over":2,"userId":7})");
  EXPECT_NE(r.out.find("(ID: 0)"), std::string::npos) << r.out;
}

TEST_F(StateControlTest, UndecodableDetailGoesOnWithWhatDecoded) {
  // fmStatus as a number spoils the record; name and userId still arrive.
  svc.ok(kDetailRoute, R"({"activityDetail":{"name":"半坏","fmStatus":2,"userId":9}})");
  svc.ok("POST /activity/earlyTermination", "1");
  RunResult r = brivon({"stop", "45480", "--confirm"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The status stays empty after the failed decode, so the unknown-state label is 状态 with no
  // number behind it. The ID comes from the command line, as this detail has none.
  EXPECT_EQ(r.out,
            "\n  活动: 半坏 (ID: 45480)\n  当前状态: 状态\n\n  活动已提前结束! (ID: 45480)\n"
            "  响应: 1\n\n");
  EXPECT_EQ(svc.to("POST /activity/earlyTermination").at(0).body,
            R"({"id":45480,"is_it_over":2,"userId":9})");
}

// A JSON string in place of the record is not an error to restart: the name, status and times are
// empty, and the empty times are sent as they are. Only the ID, from the argument, has a value.
TEST_F(StateControlTest, DetailThatIsNoObjectLeavesEverythingEmpty) {
  svc.ok(kDetailRoute, R"("oops")");
  svc.ok("POST /activity/restartActivity", "null");
  RunResult r = brivon({"restart", "45480", "--confirm"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(svc.to("POST /activity/restartActivity").at(0).body,
            R"({"beginTime":"","endTime":"","id":45480})");
  EXPECT_TRUE(r.out.starts_with("\n  活动:  (ID: 45480)\n  当前状态: \n  原时间:  ~ \n")) << r.out;
}

// One refused request and the message expected for it.
struct FailureCase {
  const char* name;
  std::string command;
  std::string route;  // refused; empty: the detail fetch is refused
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class StateFailureTest : public StateControlTest,
                         public ::testing::WithParamInterface<FailureCase> {};

// Depending on the route, the refusal hits the detail fetch or the state call after a good detail.
TEST_P(StateFailureTest, ReportsTheWrappedRefusal) {
  const FailureCase& c = GetParam();
  if (c.route.empty()) {
    svc.refuse(kDetailRoute, "活动不存在");
  } else {
    // In state "3" start goes on to its request; "1" or "2" would end it with status 0 and no
    // refusal to report.
    svc.ok(kDetailRoute, detailWithStatus("3"));
    svc.refuse(c.route, "无权操作");
  }
  RunResult r = brivon({c.command, "45480", "--confirm"});
  EXPECT_EQ(r.status, 1);
  // The message appears twice on standard error: first after "Error: ", then alone as the last
  // line after a blank one. rfind with position 0 tests for a prefix.
  EXPECT_EQ(r.err.rfind("Error: " + c.message + "\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n" + c.message + "\n")) << r.err;
  // With the detail refused there is nothing to show; for a refused state call the output is left
  // unchecked.
  if (c.route.empty()) {
    EXPECT_EQ(r.out, "");
  }
}

// Each state call puts its own prefix before the service's 无权操作, while a refused detail gives the
// same message for all three commands.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StateFailureTest,
    ::testing::Values(FailureCase{"Stop", "stop", "POST /activity/earlyTermination",
                                  "提前结束活动失败: 无权操作"},
                      FailureCase{"Start", "start", "POST /activity/startImmediately",
                                  "立即开始活动失败: 无权操作"},
                      FailureCase{"Restart", "restart", "POST /activity/restartActivity",
                                  "重启活动失败: 无权操作"},
                      FailureCase{"StopDetail", "stop", "", "获取活动详情失败: 活动不存在"},
                      FailureCase{"StartDetail", "start", "", "获取活动详情失败: 活动不存在"},
                      FailureCase{"RestartDetail", "restart", "", "获取活动详情失败: 活动不存在"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivon::e2e
