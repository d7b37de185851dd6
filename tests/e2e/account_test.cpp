// Logging in, out, and who is logged in, through the real binary.
#include <gtest/gtest.h>

#include "service_fixture.h"
#include "support/file_mode.h"

namespace brivon::e2e {
namespace {

// Adds nothing to ServiceTest; the name groups these tests and serves as the base of the
// parameterised suite below.
class AccountTest : public ServiceTest {};

TEST_F(AccountTest, LoginWaitsForConfirmationAndStoresTheLogin) {
  // The scene key contains "&", and the poll routes below expect it in the query unescaped.
  svc.ok("POST /cli/login/qrcode",
         R"({"sceneKey":"k1&x","qrCodeUrl":"https://qr.example/s?a=1&b=2"})");
  // Two answers for one route are given out in order, so the first poll finds the login pending
  // and the second gets the token.
  svc.ok("GET /cli/login/status?key=k1&x", R"({"status":"pending"})");
  svc.ok("GET /cli/login/status?key=k1&x", R"({"status":"confirmed","token":"tok-9"})");
  svc.ok("GET /cli/user/info", R"({"id":42,"nickname":"小明","phone":"138"})");

  RunResult r = brivon({"login"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string path = (box.configDir() / "config.json").string();
  EXPECT_EQ(r.out,
            "\n========================================\n"
            "  请用微信扫描以下二维码登录\n"
            "========================================\n\n"
            "  已在浏览器中打开二维码，也可以复制上方链接手动打开\n\n"
            "  等待扫码..\n\n"
            "  ✅ 登录成功!\n"
            "  用户: 小明 (ID: 42)\n"
            "  Token 已保存到 " +
                path + "\n\n");
  EXPECT_EQ(r.err, "");
  // Compared byte for byte: two-space indent, fixed member order and no newline at the end.
  EXPECT_EQ(box.readFile(path),
            "{\n  \"token\": \"tok-9\",\n  \"server_url\": \"" + svc.url() +
                "\",\n  \"app_id\": \"wxtestappid0000001\",\n  \"user_id\": 42,\n"
                "  \"nickname\": \"小明\"\n}");
  // The file holds the token, so only its owner may read it.
  EXPECT_EQ(testing::modeOf(path), testing::expectedMode(0600));
#ifndef _WIN32
  // Windows opens it with rundll32, which the sandbox cannot watch.
  EXPECT_EQ(box.opened(), std::vector<std::string>{"https://qr.example/s?a=1&b=2"});
#endif

  auto qr = svc.to("POST /cli/login/qrcode");
  ASSERT_EQ(qr.size(), 1u);
  // There is no token yet while the code is fetched and polled; the profile request is the first
  // to carry the new one.
  EXPECT_FALSE(qr[0].has("Access-Token"));
  EXPECT_EQ(qr[0].header("Content-Type"), "application/json;charset=UTF-8");
  auto polls = svc.to("GET /cli/login/status?key=k1&x");
  ASSERT_EQ(polls.size(), 2u);
  EXPECT_FALSE(polls[0].has("Access-Token"));
  auto info = svc.to("GET /cli/user/info");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0].header("Access-Token"), "tok-9");
}

TEST_F(AccountTest, LoginFailuresAreReported) {
  svc.refuse("POST /cli/login/qrcode", "服务维护中");
  RunResult r = brivon({"login"});
  EXPECT_EQ(r.status, 1);
  // The message appears twice on stderr: first after "Error: ", then bare as the last line, with
  // the usage text between. rfind with position 0 tests for a prefix.
  EXPECT_EQ(r.err.rfind("Error: 获取二维码失败: 服务维护中\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n获取二维码失败: 服务维护中\n")) << r.err;
  // A failed login must leave no config file behind.
  EXPECT_FALSE(std::filesystem::exists(box.configDir() / "config.json"));
}

TEST_F(AccountTest, LogoutTwice) {
  box.login();
  RunResult first = brivon({"logout"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, "  已退出登录\n");
  RunResult second = brivon({"logout"});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, "  未登录，无需退出\n");
  // Logging out is purely local, and doing it again is not an error.
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(AccountTest, WhoamiShowsTheProfile) {
  box.login("tok-1");
  svc.ok(
      "GET /cli/user/info",
      R"({"id":7,"nickname":"阿花","profilePhoto":"p","phone":"13800000000","openId":"o-1","userKey":"u"})");
  RunResult r = brivon({"whoami"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The answer's profilePhoto and userKey are not shown.
  EXPECT_EQ(r.out, "\n  昵称: 阿花\n  用户ID: 7\n  手机号: 13800000000\n  OpenID: o-1\n\n");
  auto reqs = svc.to("GET /cli/user/info");
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].header("Access-Token"), "tok-1");
  EXPECT_EQ(reqs[0].header("Appid"), "wxtestappid0000001");
}

TEST_F(AccountTest, WhoamiNeedsALoginAndMakesNoRequest) {
  RunResult r = brivon({"whoami"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 未登录，请先执行 brivon login\nUsage:\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n未登录，请先执行 brivon login\n")) << r.err;
  EXPECT_EQ(r.out, "");
  // The missing login is noticed before anything is sent.
  EXPECT_TRUE(svc.requests().empty());
}

struct EnvelopeCase {
  // Becomes part of the test's name, so it must be unique and use only letters, digits or
  // underscores.
  const char* name;
  int status;
  std::string body;
  std::string message;  // empty: success expected
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside EnvelopeCase.
// Without it, a failure would print the struct's raw bytes.
void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.name; }

class WhoamiEnvelopeTest : public AccountTest,
                           public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(WhoamiEnvelopeTest, ReportsTheEnvelope) {
  const EnvelopeCase& c = GetParam();
  box.login();
  svc.on("GET /cli/user/info", c.body, c.status);
  RunResult r = brivon({"whoami"});
  if (c.message.empty()) {
    EXPECT_EQ(r.status, 0) << r.err;
    return;
  }
  EXPECT_EQ(r.status, 1);
  // The decoder's own words follow a decoding prefix; the rest is exact.
  const bool exact = !c.message.ends_with(": ") || c.message.starts_with("获取");
  // The added newline makes an exact message fill the whole first line.
  EXPECT_EQ(r.err.rfind("Error: " + c.message + (exact ? "\n" : ""), 0), 0u) << r.err;
  if (exact) {
    EXPECT_TRUE(r.err.ends_with("\n\n" + c.message + "\n")) << r.err;
  }
}

// The envelope decides, not the HTTP status: a 500 with status 1 succeeds, while a 200 fails when
// status is the string "1". A body that cannot be read as an envelope is quoted in the error.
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

TEST_F(AccountTest, ConnectionRefused) {
  box.login();
  // Calls box.run directly to name its own server, a port where no service is expected. The rest
  // of the message depends on the system, so only its start is checked.
  RunResult r = box.run({"whoami", "--server", "http://127.0.0.1:1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 获取用户信息失败: 请求失败: ", 0), 0u) << r.err;
}

TEST_F(AccountTest, EmptyHomeUsesTheWorkingDirectory) {
  for (auto& e : box.env) {
    // Keeps the name and the "=" and drops the value: "HOME=/x" has its "=" at index 4, so the
    // first 5 characters remain. The variable is then set but empty, not absent.
    if (e.starts_with("HOME=") || e.starts_with("USERPROFILE=")) e = e.substr(0, e.find('=') + 1);
  }
  // The sandbox runs brivon in its own root folder.
  box.writeFile(box.file(".brivon") / "config.json", R"({"token":"cwd-token"})");
  svc.ok("GET /cli/user/info", R"({"id":3})");
  RunResult r = brivon({"whoami"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(svc.to("GET /cli/user/info")[0].header("Access-Token"), "cwd-token");
  // Logout has to resolve the same folder as whoami did, or the file would remain.
  EXPECT_EQ(brivon({"logout"}).out, "  已退出登录\n");
  EXPECT_FALSE(std::filesystem::exists(box.file(".brivon") / "config.json"));
}

TEST_F(AccountTest, ServerFlagWorksOnEitherSide) {
  box.login();
  svc.ok("GET /cli/user/info", R"({"id":1})");
  // The flag is tried before the command with a separate value, then after it joined by "=". The
  // count of two shows that both runs reached this service.
  EXPECT_EQ(box.run({"--server", svc.url(), "whoami"}).status, 0);
  EXPECT_EQ(box.run({"whoami", "--server=" + svc.url()}).status, 0);
  EXPECT_EQ(svc.to("GET /cli/user/info").size(), 2u);
}

}  // namespace
}  // namespace brivon::e2e
