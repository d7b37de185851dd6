#include "cmd/account/login.h"

#include "poster/codec.h"
#include "support/code_images.h"
#include "support/command_fixture.h"
#include "support/half_block_reader.h"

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

namespace brivon::cmd {
namespace {

// The login code under each --show: drawn below the heading when its
// address gives a picture, the address always, and the browser only where
// it is still wanted.
TEST_F(LoginCommand, ShowDecidesWhereTheCodeGoes) {
  if (platform::kWindows) {
    // Windows keeps the viewer: the page is opened, nothing fetched or drawn.
    transport.on("POST /cli/login/qrcode", 200,
                 R"({"status":1,"data":{"sceneKey":"s","qrCodeUrl":"https://qr.test/c?k=1"}})");
    transport.on("GET /cli/login/status?key=s", 200,
                 R"({"status":1,"data":{"status":"confirmed","token":"t"}})");
    transport.on("GET /cli/user/info", 200, R"({"status":1,"data":{"id":7}})");
    stdoutIsTerminal = true;
    terminal = platform::TerminalSize{80, 40, 0, 0};
    ASSERT_TRUE(run({"--show", "terminal", "login"}).ok());
    EXPECT_EQ(opened, std::vector<std::string>{"https://qr.test/c?k=1"});
    EXPECT_TRUE(transport.to("GET /c?k=1").empty());
    return;
  }
  const picture::ModuleGrid grid = testing::sampleGrid(29, 11);
  const std::string png = *poster::encodePng(testing::gridImage(grid, 8, 4));
  constexpr const char* kAddress = "https://qr.test/c?k=1";
  constexpr const char* kHeading =
      "\n========================================\n"
      "  请用微信扫描以下二维码登录\n"
      "========================================\n\n";
  struct Case {
    const char* name;
    std::vector<std::string> show;
    std::map<std::string, std::string> env;
    bool image;  // the address answers with the PNG (else with a page)
    bool asksForImage;
    bool draws;
    bool opens;
    const char* note;  // the line after the address
  } cases[] = {
      {"terminal, a picture", {"--show", "terminal"}, {}, true, true, true, false, ""},
      {"terminal, a page",
       {"--show", "terminal"},
       {},
       false,
       true,
       false,
       false,
       "  请复制上方链接在浏览器中打开\n"},
      {"terminal with $BROWSER",
       {"--show", "terminal"},
       {{"BROWSER", "w3m"}},
       true,
       true,
       true,
       true,
       "  已在浏览器中打开二维码，也可以复制上方链接手动打开\n"},
      {"auto over ssh", {}, {{"SSH_CONNECTION", "a b"}}, true, true, true, false, ""},
      {"auto, a page: the viewer",
       {},
       {},
       false,
       true,
       false,
       true,
       "  已在浏览器中打开二维码，也可以复制上方链接手动打开\n"},
      {"auto with a display",
       {},
       {{"DISPLAY", ":0"}},
       true,
       false,
       false,
       true,
       "  已在浏览器中打开二维码，也可以复制上方链接手动打开\n"},
      {"none, even with $BROWSER",
       {"--show", "none"},
       {{"BROWSER", "w3m"}},
       true,
       false,
       false,
       false,
       ""},
  };
  for (const Case& c : cases) {
    transport = client::FakeTransport{};
    transport.on("POST /cli/login/qrcode", 200,
                 R"({"status":1,"data":{"sceneKey":"s","qrCodeUrl":"https://qr.test/c?k=1"}})");
    transport.on("GET /c?k=1", 200, c.image ? png : "<html>扫码登录</html>");
    transport.on("GET /cli/login/status?key=s", 200,
                 R"({"status":1,"data":{"status":"confirmed","token":"t"}})");
    transport.on("GET /cli/user/info", 200, R"({"status":1,"data":{"id":7,"nickname":"小明"}})");
    opened.clear();
    stdoutIsTerminal = true;
    terminal = platform::TerminalSize{80, 40, 0, 0};
    environment = c.env;
    std::vector<std::string> line = c.show;
    line.push_back("login");
    ASSERT_TRUE(run(line).ok()) << c.name;

    const auto asked = transport.to("GET /c?k=1");
    ASSERT_EQ(asked.size(), c.asksForImage ? 1u : 0u) << c.name;
    if (c.asksForImage) {
      EXPECT_EQ(asked[0].url, kAddress);
      EXPECT_EQ(asked[0].headers, (client::Headers{{"Accept", "image/png, image/jpeg"}}));
    }
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.name;
    ASSERT_EQ(out().rfind(kHeading, 0), 0u) << c.name << out();
    const std::string rest = out().substr(std::string(kHeading).size());
    std::string drawing;
    if (c.draws) {
      const auto read = testing::readHalfBlocks(rest);
      ASSERT_TRUE(read) << c.name;
      ASSERT_EQ(read->width, grid.size) << c.name;
      for (int y = 0; y < grid.size; ++y) {
        for (int x = 0; x < grid.size; ++x) ASSERT_EQ(read->dark[y][x], grid.at(x, y)) << c.name;
      }
      drawing = rest.substr(0, rest.rfind("\x1b[0m\n") + 5) + "\n";
    }
    EXPECT_EQ(rest.rfind(drawing + "  " + kAddress + "\n" + c.note + "\n  等待扫码.", 0), 0u)
        << c.name << "\n"
        << rest;
  }
}

}  // namespace
}  // namespace brivon::cmd
