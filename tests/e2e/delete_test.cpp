// delete through the real binary: its failures' exit status and report
// (the deletion itself is tested in-process, in src/cmd/activity/delete_test.cpp).
#include "support/e2e/activity_fixture.h"

namespace brivon::e2e {
namespace {

constexpr const char* kDeleteRoute = "POST /mine/delActivity";

using DeleteTest = ActivityTest;

TEST_F(DeleteTest, Failures) {
  // The refusal is scripted for the one run that reaches the service; the two runs after it fail
  // on their arguments.
  svc.refuse(kDeleteRoute, "无权删除");
  RunResult refused = brivon({"delete", "45480"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(
      refused.err.rfind("Error: 删除活动失败: 无权删除\nUsage:\n  brivon delete [activityId]", 0),
      0u)
      << refused.err;
  EXPECT_TRUE(refused.err.ends_with("\n\n删除活动失败: 无权删除\n")) << refused.err;

  // The last character is the letter O, not a zero, so the id must be refused as a whole and not
  // cut down to 4548.
  RunResult badId = brivon({"delete", "4548O"});
  EXPECT_EQ(badId.status, 1);
  EXPECT_EQ(badId.err.rfind("Error: 活动ID必须是数字\n", 0), 0u) << badId.err;

  RunResult noArg = brivon({"delete"});
  EXPECT_EQ(noArg.status, 1);
  EXPECT_EQ(noArg.err.rfind("Error: accepts 1 arg(s), received 0\n", 0), 0u) << noArg.err;
  // The single request belongs to the refused deletion above.
  EXPECT_EQ(svc.requests().size(), 1u);
}

TEST_F(DeleteTest, DeletesWithoutAskingAndShowsTheRawResponse) {
  struct Case {
    std::string envelope;
    std::string shown;
  };
  // The data is shown exactly as it came: a string keeps its quotes and {"ok" : 1} its spaces.
  // Without a data member nothing stands between the colon and the bracket.
  const Case cases[] = {
      {R"({"status":1,"data":true})", "true"},
      {R"({"status":1,"data":null})", "null"},
      {R"({"status":1,"data":"已删除"})", "\"已删除\""},
      {R"({"status":1,"data":{"ok" : 1}})", R"({"ok" : 1})"},
      {R"({"status":1})", ""},
  };
  for (const Case& c : cases) {
    testing::FakeService service;
    // Each case has its own service, so the stored login is moved to the address that --server
    // names below.
    box.loginAt(service.url());
    service.on(kDeleteRoute, c.envelope);
    // Input is ready but never read: nothing is asked.
    RunResult r = box.run({"--server", service.url(), "delete", "+45480"}, "n\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "  ✅ 活动 45480 已删除 (响应: " + c.shown + ")\n");
    auto reqs = service.to(kDeleteRoute);
    ASSERT_EQ(reqs.size(), 1u);
    // The argument was "+45480": the sign is accepted, but neither the request nor the printed
    // line carries it.
    EXPECT_EQ(reqs[0].body, R"({"activityId":45480})");
    EXPECT_EQ(reqs[0].header("Access-Token"), "tok-a");
  }
}

}  // namespace
}  // namespace brivon::e2e
