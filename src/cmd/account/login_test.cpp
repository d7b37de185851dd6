/*
 * Runs the login command against scripted service answers and checks what the user sees, what is
 * stored and which requests go out. A test registers answers on transport, may set browser to what
 * the opener reports, and calls run; afterwards it reads out(), err(), opened, slept or store().
 * The key in the status route has to equal the sceneKey of the code answer, or the polls would not
 * reach it.
 */
#include "cmd/account/login.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using LoginCommand = CommandFixture;

TEST_F(LoginCommand, LoginTimesOutAfter120QuietPolls) {
  transport.on("POST /cli/login/qrcode", 200,
               R"({"status":1,"data":{"sceneKey":"s","qrCodeUrl":"https://qr"}})");
  // A refusal, a broken body and "pending" all just mean "not yet".
  transport.on("GET /cli/login/status?key=s", 200, R"({"status":0,"msg":"x"})");
  // This body is not JSON, so pollConfirmed returns false and the wait goes on instead of ending
  // with an error.
  transport.on("GET /cli/login/status?key=s", 200, "garbage");
  transport.on("GET /cli/login/status?key=s", 200, R"({"status":1,"data":{"status":"pending"}})");
  browser = platform::BrowserOpening::NotStarted;

  Status s = run({"login"});
  // A timeout fails the command: the tree reports it, the exit status is 1.
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "登录超时，请重新执行 brivon login");
  EXPECT_EQ(err().rfind("Error: 登录超时，请重新执行 brivon login\n", 0), 0u) << err();
  EXPECT_EQ(transport.to("GET /cli/login/status?key=s").size(), 120u);
  // ctx.sleep runs before each poll, the first included, so 120 polls of 2 s add up to 240 s here.
  EXPECT_EQ(slept, std::chrono::seconds(240));
  const std::string dots(120, '.');
  EXPECT_EQ(out(),
            "\n========================================\n"
            "  请用微信扫描以下二维码登录\n"
            "========================================\n\n"
            "  https://qr\n"
            "  未能打开浏览器，请复制上方链接在浏览器中打开\n\n"
            "  等待扫码" +
                dots + "\n");
  EXPECT_FALSE(store().load()->Token.size());
}

// The address always stands on its own line before the opener runs; the
// line under it says what became of it.
TEST_F(LoginCommand, AddressIsShownWithWhatTheOpenerDid) {
  struct Case {
    platform::BrowserOpening opening;
    const char* note;
  } cases[] = {
      {platform::BrowserOpening::Started, "  已在浏览器中打开二维码，也可以复制上方链接手动打开\n"},
      {platform::BrowserOpening::NotStarted, "  未能打开浏览器，请复制上方链接在浏览器中打开\n"},
      {platform::BrowserOpening::NoGraphicalSession,
       "  没有图形界面，请复制上方链接在浏览器中打开\n"},
  };
  // Each route's one answer serves every run.
  transport.on("POST /cli/login/qrcode", 200,
               R"({"status":1,"data":{"sceneKey":"s","qrCodeUrl":"https://qr.test/c?k=1"}})");
  transport.on("GET /cli/login/status?key=s", 200,
               R"({"status":1,"data":{"status":"confirmed","token":"t"}})");
  transport.on("GET /cli/user/info", 200, R"({"status":1,"data":{"id":7,"nickname":"小明"}})");
  for (const Case& c : cases) {
    // Addresses pile up in opened across runs; without this the second case would compare two
    // entries with one.
    opened.clear();
    browser = c.opening;
    ASSERT_TRUE(run({"login"}).ok()) << c.note;
    EXPECT_EQ(opened, std::vector<std::string>{"https://qr.test/c?k=1"});
    // The first poll is already confirmed, hence the single dot. Only the start of the output is
    // compared; the profile and the config path follow it.
    EXPECT_EQ(out().rfind("\n========================================\n"
                          "  请用微信扫描以下二维码登录\n"
                          "========================================\n\n"
                          "  https://qr.test/c?k=1\n" +
                              std::string(c.note) + "\n  等待扫码.\n\n  ✅ 登录成功!\n",
                          0),
              0u)
        << out();
  }
}

// pollConfirmed looks at the status word alone, so an empty token still ends the wait. The refused
// profile leaves the record at its defaults, which print as an empty name and ID 0.
TEST_F(LoginCommand, ConfirmedWithoutProfileStillSavesTheToken) {
  transport.on("POST /cli/login/qrcode", 200,
               R"({"status":1,"data":{"sceneKey":"s","qrCodeUrl":"u"}})");
  transport.on("GET /cli/login/status?key=s", 200,
               R"({"status":1,"data":{"status":"confirmed","token":""}})");
  transport.on("GET /cli/user/info", 200, R"({"status":0,"msg":"no"})");
  ASSERT_TRUE(run({"login"}).ok());
  EXPECT_NE(out().find("  用户:  (ID: 0)\n"), std::string::npos) << out();
  // An empty token is stored as such, and counts as not logged in.
  EXPECT_EQ(store().getToken().message(), "未登录，请先执行 brivon login");
}

// The id comes as the string "9" and does not decode into the number, which stays 0, while the
// nickname beside it is kept. runLogin asks only whether the profile request succeeded, not
// whether its record decoded fully.
TEST_F(LoginCommand, PartlyDecodedProfileKeepsWhatDecoded) {
  transport.on("POST /cli/login/qrcode", 200,
               R"({"status":1,"data":{"sceneKey":"s","qrCodeUrl":"u"}})");
  transport.on("GET /cli/login/status?key=s", 200,
               R"({"status":1,"data":{"status":"confirmed","token":"t"}})");
  transport.on("GET /cli/user/info", 200, R"({"status":1,"data":{"id":"9","nickname":"小红"}})");
  ASSERT_TRUE(run({"login"}).ok());
  EXPECT_NE(out().find("  用户: 小红 (ID: 0)\n"), std::string::npos) << out();
  EXPECT_EQ(store().load()->Nickname, "小红");
}

TEST_F(LoginCommand, AStoreThatCannotBeWrittenFailsBeforeAnyRequest) {
  // A directory standing where the file belongs makes the write check fail. The code route has an
  // answer all the same, so the empty request list shows that the check came first.
  std::filesystem::create_directories(dir() / ".brivon" / "config.json");
  transport.on("POST /cli/login/qrcode", 200,
               R"({"status":1,"data":{"sceneKey":"s","qrCodeUrl":"https://qr"}})");
  Status s = run({"login"});
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "保存配置失败: write " + store().configPath() + ": Is a directory");
  EXPECT_TRUE(transport.requests.empty());
  EXPECT_EQ(out(), "");
  EXPECT_TRUE(opened.empty());
}

TEST_F(LoginCommand, BadQrCodeDataFails) {
  transport.on("POST /cli/login/qrcode", 200, R"({"status":1,"data":[1]})");
  Status s = run({"login"});
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message().rfind("解析二维码响应失败: ", 0), 0u) << s.message();
}

}  // namespace
}  // namespace brivon::cmd

namespace brivon::cmd {
namespace {

TEST_F(CommandFixture, LoginOpensOnlyWebAddresses) {
  transport.on(
      "POST /cli/login/qrcode", 200,
      R"({"status":1,"data":{"sceneKey":"s","qrCodeUrl":"file:///C:/Windows/System32/calc.exe"}})");
  transport.on("GET /cli/login/status?key=s", 200,
               R"({"status":1,"data":{"status":"confirmed","token":"t"}})");
  transport.on("GET /cli/user/info", 200, R"({"status":1,"data":{"id":1}})");
  ASSERT_TRUE(run({"login"}).ok());
  EXPECT_TRUE(opened.empty());
  EXPECT_NE(out().find("  file:///C:/Windows/System32/calc.exe\n"
                       "  未能打开浏览器，请复制上方链接在浏览器中打开\n"),
            std::string::npos)
      << out();
}

}  // namespace
}  // namespace brivon::cmd
