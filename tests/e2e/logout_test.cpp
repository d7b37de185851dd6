// logout through the real binary.
#include <gtest/gtest.h>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

// The second logout finds no login left, yet still exits with 0, and the service must have seen no
// request from either run.
class LogoutTest : public ServiceTest {};

TEST_F(LogoutTest, LogoutTwice) {
  box.login();
  RunResult first = brivon({"logout"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, "  已退出登录\n");
  RunResult second = brivon({"logout"});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, "  未登录，无需退出\n");
  EXPECT_TRUE(svc.requests().empty());
}

}  // namespace
}  // namespace brivon::e2e
