// The activity list through the real binary: its failures' exit status and
// report on standard error (the requests and the page as shown are tested
// in-process, in src/cmd/activity/list_test.cpp).
#include <gtest/gtest.h>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

constexpr const char* kListRoute = "POST /mine/getCreateList";

class ListCommandTest : public ServiceTest {
 protected:
  ListCommandTest() { box.login(); }
};

TEST_F(ListCommandTest, UndecodableDataShowsTheObjectErrorAndTheRawData) {
  const std::string data = R"({"list":[{"id":1,"active_state":3}],"total":1})";
  svc.ok(kListRoute, data);
  RunResult r = brivon({"list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  const std::string tail = "\n原始数据: " + data + "\n";
  EXPECT_EQ(r.err.rfind("Error: 解析活动列表失败: ", 0), 0u) << r.err;
  // The first line names the decoding problem, not the bare-array attempt.
  EXPECT_NE(r.err.find("active_state"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("array"), std::string::npos) << r.err;
  EXPECT_TRUE(r.err.ends_with(tail)) << r.err;
}

TEST_F(ListCommandTest, RefusalIsWrapped) {
  svc.refuse(kListRoute, "服务繁忙");
  RunResult r = brivon({"list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("Error: 获取活动列表失败: 服务繁忙\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n获取活动列表失败: 服务繁忙\n")) << r.err;
}

TEST_F(ListCommandTest, NeedsALogin) {
  FreshHome fresh;
  RunResult r = fresh.run({"list", "--server", svc.url()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 未登录，请先执行 brivon login\n", 0), 0u) << r.err;
  EXPECT_TRUE(svc.requests().empty());
}

}  // namespace
}  // namespace brivon::e2e
