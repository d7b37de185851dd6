// login through the real binary: the wait, the stored login and the failures.
#include <gtest/gtest.h>

#include "service_fixture.h"
#include "support/file_mode.h"

namespace brivon::e2e {
namespace {

class LoginTest : public ServiceTest {};

TEST_F(LoginTest, LoginWaitsForConfirmationAndStoresTheLogin) {
  svc.ok("POST /cli/login/qrcode",
         R"({"sceneKey":"k1&x","qrCodeUrl":"https://qr.example/s?a=1&b=2"})");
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
  EXPECT_EQ(box.readFile(path),
            "{\n  \"token\": \"tok-9\",\n  \"server_url\": \"" + svc.url() +
                "\",\n  \"app_id\": \"wxtestappid0000001\",\n  \"user_id\": 42,\n"
                "  \"nickname\": \"小明\"\n}");
  EXPECT_EQ(testing::modeOf(path), testing::expectedMode(0600));
#ifndef _WIN32
  // Windows opens it with rundll32, which the sandbox cannot watch.
  EXPECT_EQ(box.opened(), std::vector<std::string>{"https://qr.example/s?a=1&b=2"});
#endif

  auto qr = svc.to("POST /cli/login/qrcode");
  ASSERT_EQ(qr.size(), 1u);
  EXPECT_FALSE(qr[0].has("Access-Token"));
  EXPECT_EQ(qr[0].header("Content-Type"), "application/json;charset=UTF-8");
  auto polls = svc.to("GET /cli/login/status?key=k1&x");
  ASSERT_EQ(polls.size(), 2u);
  EXPECT_FALSE(polls[0].has("Access-Token"));
  auto info = svc.to("GET /cli/user/info");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0].header("Access-Token"), "tok-9");
}

TEST_F(LoginTest, LoginFailuresAreReported) {
  svc.refuse("POST /cli/login/qrcode", "服务维护中");
  RunResult r = brivon({"login"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 获取二维码失败: 服务维护中\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n获取二维码失败: 服务维护中\n")) << r.err;
  EXPECT_FALSE(std::filesystem::exists(box.configDir() / "config.json"));
}

}  // namespace
}  // namespace brivon::e2e
