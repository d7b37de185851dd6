// sign-clear through the real binary: the summary, the question that is
// always asked without --confirm, the clear call and the failures.
#include "support/e2e/signup_fixture.h"

namespace brivon::e2e {
namespace {

using SignClearTest = SignupTest;

// Only the count varies, so a case that passes 8 expects the line "当前报名人数: 8" and everything else
// unchanged. The text ends after the warning's line feed, so a question or a result can be
// appended directly.
std::string summary(int signNum) {
  return "\n  活动: 周末聚餐 (ID: 45480)\n  当前报名人数: " + std::to_string(signNum) +
         "\n\n  ⚠️  此操作将删除该活动的所有报名记录，不可恢复！\n";
}

// No line feed at the end: the answer comes through input and is not echoed to stdout, so the next
// output continues on this line. The leading line feed of kCleared ends it; after --confirm the
// same line feed makes a blank line under the summary.
const std::string kQuestion = "    确认清空所有报名记录 [Y/n]: ";
const std::string kCleared = "\n  已清空活动 45480 的所有报名记录\n\n";
// Expected on stderr, apart from the cancel message, which stays on stdout.
const std::string kNoAnswerNote = "  ⚠️  没有读到回答，已按取消处理；脚本中请加 --confirm 确认删除\n";

TEST_F(SignClearTest, AsksThenClearsOrCancels) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int signNum;
    std::string out;
    // Whether exactly one clear request must arrive; otherwise none may.
    bool cleared;
  };
  // The --confirm case still supplies "n", which would cancel if it were read, so a clear there
  // shows the input is ignored.
  const Case cases[] = {
      {"empty answer clears, even at 0 sign-ups",
       {},
       "\n",
       0,
       summary(0) + kQuestion + kCleared,
       true},
      {"yes clears", {}, "YES\n", 8, summary(8) + kQuestion + kCleared, true},
      {"no cancels", {}, "n\n", 8, summary(8) + kQuestion + "  已取消。\n\n", false},
      {"--confirm asks nothing", {"--confirm"}, "n\n", 0, summary(0) + kCleared, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new service for each case keeps the request counts below from adding up; the box is
    // shared, so it logs in again at each new address.
    testing::FakeService service;
    box.loginAt(service.url());
    service.ok(kDetailRoute, signupDetail(c.signNum));
    service.ok(kSignClearRoute, "true");
    std::vector<std::string> args{"--server", service.url(), "sign-clear", "45480"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = box.run(args, c.input);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    auto clears = service.to(kSignClearRoute);
    // Must stop the test on a mismatch, because clears[0] is read next.
    ASSERT_EQ(clears.size(), c.cleared ? 1u : 0u);
    if (c.cleared) {
      EXPECT_EQ(clears[0].body, R"({"activityId":45480})");
    }
    // The detail is fetched once even when the user cancels, since the summary needs its count.
    ASSERT_EQ(service.to(kDetailRoute).size(), 1u);
    EXPECT_EQ(service.to(kDetailRoute)[0].body, R"({"activityId":45480})");
  }
}

// Nobody there to answer: `sign-clear ID </dev/null` must not clear, and
// says how a script confirms.
TEST_F(SignClearTest, WithoutAnAnswerNothingIsCleared) {
  struct Case {
    const char* name;
    std::string input;
    std::string out;  // after the summary
    std::string err;
    bool cleared;
  };
  // End of input cancels only when no answer was read. "是" is rejected and the question repeated,
  // so it appears twice before the input runs out; "y" without a line feed is still an answer.
  const Case cases[] = {
      {"input closed at once", "", kQuestion + "  已取消。\n\n", kNoAnswerNote, false},
      {"input ends after a rejected answer", "是\n",
       kQuestion + "  ⚠️  请输入 y 或 n\n" + kQuestion + "  已取消。\n\n", kNoAnswerNote, false},
      {"an empty line still means yes", "\n", kQuestion + kCleared, "", true},
      {"a last answer without a line feed counts", "y", kQuestion + kCleared, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService service;
    box.loginAt(service.url());
    service.ok(kDetailRoute, signupDetail(3));
    service.ok(kSignClearRoute, "true");
    RunResult r = box.run({"--server", service.url(), "sign-clear", "45480"}, c.input);
    // Cancelling for lack of an answer still exits with 0.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, summary(3) + c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(service.to(kSignClearRoute).size(), c.cleared ? 1u : 0u);
  }
}

TEST_F(SignClearTest, ReportsEachFailureWithItsMessage) {
  struct Case {
    const char* name;
    std::string detail;
    // Empty when the command must fail before clearing: the route is then left unscripted and must
    // receive no request.
    std::string clear;
    std::string out;
    std::string message;
  };
  const Case cases[] = {
      {"detail refused", R"({"status":0,"msg":"活动不存在"})", "", "",
       "获取活动详情失败: 活动不存在"},
      {"detail unreadable", R"({"status":1,"data":"x"})", "", "",
       "解析活动详情失败: json: cannot unmarshal string into value of type ActivityDetailData"},
      {"clear refused", R"({"status":1,"data":)" + signupDetail(2) + "}",
       R"({"status":0,"msg":"活动进行中"})", summary(2), "清空报名记录失败: 活动进行中"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService service;
    box.loginAt(service.url());
    service.on(kDetailRoute, c.detail);
    if (!c.clear.empty()) service.on(kSignClearRoute, c.clear);
    RunResult r = box.run({"--server", service.url(), "sign-clear", "45480", "--confirm"});
    // A refused clear comes after the summary is printed, while a failed detail leaves stdout
    // empty.
    EXPECT_EQ(r.out, c.out);
    expectFailure(r, c.message);
    if (c.clear.empty()) {
      EXPECT_TRUE(service.to(kSignClearRoute).empty());
    }
  }
  // A non-numeric ID is rejected before any request, even the detail call.
  box.loginAt(svc.url());
  expectFailure(brivon({"sign-clear", "x"}), "活动ID必须是数字");
  EXPECT_TRUE(svc.requests().empty());
}

}  // namespace
}  // namespace brivon::e2e
