// brivon api and BRIVON_TOKEN through the real binary: a script without a
// stored login, the exit status, both streams and the bytes on the wire.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/e2e/harness.h"
#include "support/fake_service.h"

namespace brivon::e2e {
namespace {

class ApiTest : public ::testing::Test {
 protected:
  // A script's environment: the token and its service, nothing stored.
  ApiTest() {
    box.env.push_back("BRIVON_TOKEN=env-secret");
    box.env.push_back("BRIVON_SERVER=" + svc.url());
  }

  testing::FakeService svc;
  FreshHome box;
};

TEST_F(ApiTest, AScriptCallsTheServiceWithTheVariableToken) {
  svc.ok("POST /activity/activityDetail", R"({"activityDetail":{"id":45480,"name":"周末"}})");
  RunResult r = box.run({"api", "/activity/activityDetail", "-F", "activityId=45480", "-f", "n=1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\n  \"activityDetail\": {\n    \"id\": 45480,\n    \"name\": \"周末\"\n  }\n}\n");
  EXPECT_EQ(r.err, "");
  auto reqs = svc.to("POST /activity/activityDetail");
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].body, R"({"activityId":45480,"n":"1"})");
  EXPECT_EQ(reqs[0].header("Access-Token"), "env-secret");
  EXPECT_EQ(reqs[0].header("Content-Type"), "application/json;charset=UTF-8");
  // Nothing was stored or read: no .brivon came to be.
  EXPECT_FALSE(std::filesystem::exists(box.configDir()));

  // A GET with a query, and the answer's bytes as they came.
  const std::string answer = R"({"status":1,"msg":"ok","data":{"id":7}})";
  svc.on("GET /cli/login/status?key=a%20b", answer);
  r = box.run({"api", "-X", "GET", "/cli/login/status", "-f", "key=a b", "--raw"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, answer);
}

TEST_F(ApiTest, RefusalsEndWithStatusOne) {
  svc.refuse("POST /mine/delActivity", "活动不存在");
  RunResult r = box.run({"api", "/mine/delActivity", "-F", "activityId=1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("Error: 活动不存在\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n活动不存在\n")) << r.err;

  // A token the service no longer takes: the message says whose it is.
  svc.on("GET /cli/user/info", R"({"status":401,"msg":"登录已过期"})");
  r = box.run({"whoami"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.ends_with("\n获取用户信息失败: 登录已过期（令牌来自 BRIVON_TOKEN）\n")) << r.err;
  EXPECT_EQ(r.err.find("env-secret"), std::string::npos);
}

// The token never leaves its origin: not to a full address given as the
// path, not to another --server.
TEST_F(ApiTest, TheTokenStaysWithItsService) {
  testing::FakeService other;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"api", other.url() + "/cli/user/info"},
        std::vector<std::string>{"--server", other.url(), "api", "/cli/user/info"},
        std::vector<std::string>{"--server", other.url(), "whoami"}}) {
    RunResult r = box.run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find("env-secret"), std::string::npos) << r.err;
  }
  RunResult r = box.run({"--server", other.url(), "whoami"});
  EXPECT_TRUE(r.err.ends_with("\nBRIVON_TOKEN 属于 " + svc.url() + "，不能发送到 " + other.url() +
                              "；请把 BRIVON_SERVER 设为要访问的服务\n"))
      << r.err;
  EXPECT_TRUE(other.requests().empty());
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(ApiTest, LogoutWorksOnTheStoredLoginAndNotesTheVariable) {
  box.loginServer = svc.url();
  box.login("stored");
  RunResult r = box.run({"logout"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "  已退出登录\n");
  EXPECT_EQ(r.err, "注意: 已设置 BRIVON_TOKEN，命令使用它而不是保存的登录\n");
  EXPECT_FALSE(std::filesystem::exists(box.configDir() / "config.json"));
}

}  // namespace
}  // namespace brivon::e2e
