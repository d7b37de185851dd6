// delete through the real binary: its failures' exit status and report
// (the deletion itself is tested in-process, in src/cmd/activity/delete_test.cpp).
#include "support/e2e/activity_fixture.h"

namespace brivon::e2e {
namespace {

constexpr const char* kDeleteRoute = "POST /mine/delActivity";

using DeleteTest = ActivityTest;

TEST_F(DeleteTest, Failures) {
  svc.refuse(kDeleteRoute, "无权删除");
  RunResult refused = brivon({"delete", "45480"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(
      refused.err.rfind("Error: 删除活动失败: 无权删除\nUsage:\n  brivon delete [activityId]", 0),
      0u)
      << refused.err;
  EXPECT_TRUE(refused.err.ends_with("\n\n删除活动失败: 无权删除\n")) << refused.err;

  RunResult badId = brivon({"delete", "4548O"});
  EXPECT_EQ(badId.status, 1);
  EXPECT_EQ(badId.err.rfind("Error: 活动ID必须是数字\n", 0), 0u) << badId.err;

  RunResult noArg = brivon({"delete"});
  EXPECT_EQ(noArg.status, 1);
  EXPECT_EQ(noArg.err.rfind("Error: accepts 1 arg(s), received 0\n", 0), 0u) << noArg.err;
  EXPECT_EQ(svc.requests().size(), 1u);
}

}  // namespace
}  // namespace brivon::e2e
