// login through the real binary: the wait, the stored login and the failures.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/e2e/service_fixture.h"
#include "support/file_mode.h"

namespace brivon::e2e {
namespace {

class LoginTest : public ServiceTest {
 protected:
  static constexpr const char* kCodeURL = "https://qr.example/s?a=1&b=2";
  static constexpr const char* kHeader =
      "\n========================================\n"
      "  请用微信扫描以下二维码登录\n"
      "========================================\n\n";

  // A login that the phone confirms at the first poll.
  void confirmAtOnce() {
    svc.ok("POST /cli/login/qrcode", std::string(R"({"sceneKey":"k","qrCodeUrl":")") + kCodeURL +
                                         R"("})");
    svc.ok("GET /cli/login/status?key=k", R"({"status":"confirmed","token":"tok"})");
    svc.ok("GET /cli/user/info", R"({"id":1,"nickname":"小明"})");
  }

  // Sets NAME in the child's environment, or removes it (nullopt).
  void setChildEnv(const std::string& name, const std::optional<std::string>& value) {
    std::erase_if(box.env, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
    if (value) box.env.push_back(name + "=" + *value);
  }

  // The fresh home's browser stand-in: it records its arguments, one line a call.
  std::string recorder() const { return box.file("browser.sh").string(); }
};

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
            "  https://qr.example/s?a=1&b=2\n"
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
  EXPECT_EQ(box.opened(), std::vector<std::string>{"https://qr.example/s?a=1&b=2"});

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
  EXPECT_EQ(svc.connections(), 1u);
}

TEST_F(LoginTest, LoginFailuresAreReported) {
  svc.refuse("POST /cli/login/qrcode", "服务维护中");
  RunResult r = brivon({"login"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 获取二维码失败: 服务维护中\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n获取二维码失败: 服务维护中\n")) << r.err;
  EXPECT_FALSE(std::filesystem::exists(box.configDir() / "config.json"));
}

// $BROWSER as users set it: each entry split on spaces, the address where
// "%s" stands or else last, entries tried in order until one starts.
// (Windows has no $BROWSER: rundll32 opens the address.)
TEST_F(LoginTest, BrowserVariableRunsTheFirstEntryThatStarts) {
  if (platform::kWindows) GTEST_SKIP() << "no $BROWSER on Windows";
  struct Case {
    std::string browser;
    std::string recorded;  // the arguments the stand-in received
  } cases[] = {
      {recorder(), kCodeURL},
      {recorder() + " --new-tab", std::string("--new-tab ") + kCodeURL},
      {recorder() + " --url=%s --private", std::string("--url=") + kCodeURL + " --private"},
      {"/nonexistent/browser %s:" + recorder() + " %s", kCodeURL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.browser);
    std::filesystem::remove(box.file("opened.txt"));
    confirmAtOnce();
    setChildEnv("BROWSER", c.browser);
    RunResult r = brivon({"login"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(std::string(kHeader) + "  " + kCodeURL +
                              "\n"
                              "  已在浏览器中打开二维码，也可以复制上方链接手动打开\n\n"
                              "  等待扫码.\n",
                          0),
              0u)
        << r.out;
    EXPECT_EQ(box.opened(), std::vector<std::string>{c.recorded});
  }
}

// Over SSH: nothing to show a page on and no $BROWSER, so nothing is started
// and the address above is the way to the code. A $BROWSER of which nothing
// starts says so too.
TEST_F(LoginTest, WithoutABrowserTheAddressIsTheWayToTheCode) {
  if (platform::kWindows) GTEST_SKIP() << "Windows always has a screen and rundll32";
  struct Case {
    std::optional<std::string> browser;
    std::string note;
  } cases[] = {
      {std::nullopt, "  没有图形界面，请复制上方链接在浏览器中打开\n"},
      {"", "  没有图形界面，请复制上方链接在浏览器中打开\n"},
      {"/nonexistent/browser:/nonexistent/other %s", "  未能打开浏览器，请复制上方链接在浏览器中打开\n"},
  };
  setChildEnv("DISPLAY", std::nullopt);
  setChildEnv("WAYLAND_DISPLAY", std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.browser.value_or("(unset)"));
    confirmAtOnce();
    setChildEnv("BROWSER", c.browser);
    RunResult r = brivon({"login"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(std::string(kHeader) + "  " + kCodeURL + "\n" + c.note +
                              "\n  等待扫码.\n\n  ✅ 登录成功!\n",
                          0),
              0u)
        << r.out;
    EXPECT_EQ(r.err, "");
  }
  EXPECT_TRUE(box.nothingOpened());
}

#ifdef BRIVON_INSTANT_SLEEP
// 120 polls without a confirmation fail the login, for scripts to see; the
// two seconds between polls pass at once here.
TEST_F(LoginTest, TimeoutFailsTheLogin) {
  svc.ok("POST /cli/login/qrcode", R"({"sceneKey":"k","qrCodeUrl":"https://qr.example/t"})");
  svc.ok("GET /cli/login/status?key=k", R"({"status":"pending"})");
  box.env.push_back(std::string("LD_PRELOAD=") + BRIVON_INSTANT_SLEEP);

  RunResult r = brivon({"login"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, std::string(kHeader) +
                       "  https://qr.example/t\n"
                       "  已在浏览器中打开二维码，也可以复制上方链接手动打开\n\n"
                       "  等待扫码" +
                       std::string(120, '.') + "\n");
  EXPECT_EQ(r.err.rfind("Error: 登录超时，请重新执行 brivon login\nUsage:\n  brivon login [flags]\n", 0),
            0u)
      << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n登录超时，请重新执行 brivon login\n")) << r.err;
  EXPECT_EQ(svc.to("GET /cli/login/status?key=k").size(), 120u);
  EXPECT_EQ(svc.connections(), 1u);  // every poll on the code's connection
  EXPECT_FALSE(std::filesystem::exists(box.configDir() / "config.json"));
}
#endif

// A login that could not be kept is found out before the code is asked
// for: no request, no code shown, nothing to scan in vain. The cases fail
// for root too (who ignores file modes).
TEST_F(LoginTest, AStoreThatCannotBeWrittenStopsLoginBeforeAnyRequest) {
  svc.ok("POST /cli/login/qrcode", R"({"sceneKey":"k1","qrCodeUrl":"https://qr.example/s"})");
  svc.ok("GET /cli/login/status?key=k1", R"({"status":"confirmed","token":"tok-9"})");
  const std::string dir = box.configDir().string();
  const std::string config = (box.configDir() / "config.json").string();
  struct Case {
    const char* name;
    std::function<void()> spoil;
    std::string message;
  } cases[] = {
      {"config.json is a folder",
       [&] { std::filesystem::create_directories(box.configDir() / "config.json"); },
       "保存配置失败: write " + config + ": Is a directory"},
      {".brivon is a file", [&] { box.writeFile(box.configDir(), "not a folder"); },
       "保存配置失败: 创建配置目录失败: mkdir " + dir + ": Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(box.configDir());
    c.spoil();
    RunResult r = brivon({"login"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Error: " + c.message + "\n", 0), 0u) << r.err;
    EXPECT_TRUE(r.err.ends_with("\n\n" + c.message + "\n")) << r.err;
    EXPECT_TRUE(svc.requests().empty());
  }
  EXPECT_TRUE(box.nothingOpened());
}

// The check leaves a stored login as it is; only the new login replaces it.
TEST_F(LoginTest, TheCheckKeepsTheOldLoginUntilTheNewOneIsSaved) {
  box.login("tok-old");
  const std::string before = box.readFile(box.configDir() / "config.json");
  svc.refuse("POST /cli/login/qrcode", "服务维护中");
  EXPECT_EQ(brivon({"login"}).status, 1);
  EXPECT_EQ(box.readFile(box.configDir() / "config.json"), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(box.configDir()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace brivon::e2e
