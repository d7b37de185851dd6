// whoami through the real binary: the envelope's failures as reported, the
// stored login's place and the global flags (the profile as shown is
// tested in-process, in src/cmd/account/whoami_test.cpp).
#include <gtest/gtest.h>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

class WhoamiTest : public ServiceTest {};

// No login is stored here, so the command has to stop on its own before contacting the service.
// The reason is expected both ahead of the usage text and again as the last line.
TEST_F(WhoamiTest, WhoamiNeedsALoginAndMakesNoRequest) {
  RunResult r = brivon({"whoami"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 未登录，请先执行 brivon login\nUsage:\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n未登录，请先执行 brivon login\n")) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(svc.requests().empty());
}

struct EnvelopeCase {
  const char* name;
  int status;
  std::string body;
  std::string message;  // empty: success expected
};

// Gives GoogleTest the case's name to print for the parameter.
void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.name; }

class WhoamiEnvelopeTest : public WhoamiTest, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(WhoamiEnvelopeTest, ReportsTheEnvelope) {
  const EnvelopeCase& c = GetParam();
  box.login();
  svc.on("GET /cli/user/info", c.body, c.status);
  RunResult r = brivon({"whoami"});
  // A case without a message checks the exit status alone; the printed profile has its own test
  // below.
  if (c.message.empty()) {
    EXPECT_EQ(r.status, 0) << r.err;
    return;
  }
  EXPECT_EQ(r.status, 1);
  // The decoder's own words follow a decoding prefix; the rest is exact.
  const bool exact = !c.message.ends_with(": ") || c.message.starts_with("获取");
  // An exact message must be followed directly by a line break. "获取用户信息失败: " ends in ": " yet
  // starts with "获取", so it is exact and proves that an empty msg adds nothing. "解析用户信息失败: " is
  // open-ended, so just its prefix is compared.
  EXPECT_EQ(r.err.rfind("Error: " + c.message + (exact ? "\n" : ""), 0), 0u) << r.err;
  if (exact) {
    EXPECT_TRUE(r.err.ends_with("\n\n" + c.message + "\n")) << r.err;
  }
}

// The envelope's status decides, not the HTTP one: a 500 carrying status 1 succeeds, while a 200
// carrying status 401 or 0 fails. The status must also be a number, since "1" as a string is
// reported as an unreadable response with the body quoted after it.
INSTANTIATE_TEST_SUITE_P(
    Bodies, WhoamiEnvelopeTest,
    ::testing::Values(EnvelopeCase{"Refused", 200, R"({"status":401,"msg":"token 已失效"})",
                                   "获取用户信息失败: token 已失效"},
                      EnvelopeCase{"EmptyMsg", 200, R"({"status":0,"msg":""})",
                                   "获取用户信息失败: "},
                      EnvelopeCase{"StringStatus", 200, R"({"status":"1"})",
                                   R"(获取用户信息失败: 解析响应失败: {"status":"1"})"},
                      EnvelopeCase{"Html", 502, "<html>Bad Gateway</html>",
                                   "获取用户信息失败: 解析响应失败: <html>Bad Gateway</html>"},
                      EnvelopeCase{"Http500Success", 500, R"({"status":1,"data":{"id":1}})", ""},
                      EnvelopeCase{"NoData", 200, R"({"status":1})", "解析用户信息失败: "}),
    [](const auto& info) { return std::string(info.param.name); });

// Port 1 on the loopback address normally has no listener, so the connection fails without leaving
// the machine. The words after the prefix depend on the system and are left unchecked.
TEST_F(WhoamiTest, ConnectionRefused) {
  box.loginAt("http://127.0.0.1:1");
  RunResult r = box.run({"whoami", "--server", "http://127.0.0.1:1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 获取用户信息失败: 请求失败: ", 0), 0u) << r.err;
}

// The flag is tried before the command as two words and after it joined by "=". Two recorded
// requests show that both runs reached the test service, which exit status 0 alone would not
// prove.
TEST_F(WhoamiTest, ServerFlagWorksOnEitherSide) {
  box.login();
  svc.ok("GET /cli/user/info", R"({"id":1})");
  EXPECT_EQ(box.run({"--server", svc.url(), "whoami"}).status, 0);
  EXPECT_EQ(box.run({"whoami", "--server=" + svc.url()}).status, 0);
  EXPECT_EQ(svc.to("GET /cli/user/info").size(), 2u);
}

// The reply also carries profilePhoto and userKey. Comparing the whole output makes sure that
// neither is printed.
TEST_F(WhoamiTest, WhoamiShowsTheProfile) {
  box.login("tok-1");
  svc.ok(
      "GET /cli/user/info",
      R"({"id":7,"nickname":"阿花","profilePhoto":"p","phone":"13800000000","openId":"o-1","userKey":"u"})");
  RunResult r = brivon({"whoami"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "\n  昵称: 阿花\n  用户ID: 7\n  手机号: 13800000000\n  OpenID: o-1\n\n");
  auto reqs = svc.to("GET /cli/user/info");
  // This has to be an ASSERT, since reqs[0] below would be out of bounds on an empty list.
  ASSERT_EQ(reqs.size(), 1u);
  // The token stored by the login above must arrive unchanged in this header.
  EXPECT_EQ(reqs[0].header("Access-Token"), "tok-1");
  EXPECT_EQ(reqs[0].header("Appid"), "wxtestappid0000001");
}

}  // namespace
}  // namespace brivon::e2e
