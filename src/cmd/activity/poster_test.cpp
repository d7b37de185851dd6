#include "cmd/activity/poster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "poster/codec.h"
#include "support/code_images.h"
#include "support/command_fixture.h"
#include "support/file_mode.h"
#include "support/font_list_env.h"
#include "support/half_block_reader.h"

namespace brivon::cmd {
namespace {

constexpr const char* kDetailRoute = "POST /activity/activityDetail";
constexpr const char* kCodeRoute = "POST /activity/getActivityCode";
constexpr const char* kImageRoute = "GET /codes/45480.png";
constexpr const char* kImageAddress = "https://img.brivon.cn/codes/45480.png";
constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class PosterCommand : public CommandFixture {
 protected:
  PosterCommand() {
    login();
    script(R"({"status":1,"data":{"smallCode":"codes/45480.png"}})");
  }

  // A fresh service: the detail, and `code` as the code call's answer.
  void script(const std::string& code) {
    transport = client::FakeTransport{};
    transport.on(kDetailRoute, 200,
                 R"({"status":1,"data":{"activityDetail":{"id":45480,"name":"周末聚餐",)"
                 R"("activityKey":"k-1"}}})");
    transport.on(kCodeRoute, 200, code);
  }

  // The activity's code: a grid of square modules as PNG.
  void serveSquareCode() {
    transport.on(kImageRoute, 200, *poster::encodePng(testing::gridImage(grid, 6, 4)));
  }

  std::string posterFile() const { return (dir() / "poster.png").string(); }

  static constexpr const char* kHeading =
      "\n  活动名称: 周末聚餐\n  活动ID: 45480\n  活动Key: k-1\n";
  const picture::ModuleGrid grid = testing::sampleGrid(25, 45480);
  platform::FontListEnv font{kFont};
};

TEST_F(PosterCommand, IsInTheTableWithItsFlags) {
  expectHelp("poster",
             "获取已有活动的小程序码，生成分享海报（不创建新活动）。\n\n"
             "海报默认写入临时目录（与 create 相同），-o 指定文件时写入该文件。\n"
             "图片的显示方式见全局参数 --show。\n\n"
             "示例:\n"
             "  brivon poster 45480\n"
             "  brivon poster 45480 -o 海报.png\n"
             "  brivon poster 45480 --show terminal",
             "poster [activityId]",
             {{"-o, --output string", "把海报（PNG）写入这个文件"},
              {"--json", "以 JSON 输出服务返回的数据（供脚本使用）"}});
  expectArgCountRefused({"poster"}, "accepts 1 arg(s), received 0");
}

TEST_F(PosterCommand, SharesTheExistingActivityLikeCreate) {
  transport.on(kImageRoute, 404, "");
  ASSERT_TRUE(run({"poster", "45480"}).ok());
  EXPECT_EQ(out(), std::string(kHeading) + "  小程序码: " + kImageAddress +
                       "\n  ⚠️  生成海报失败: 下载二维码失败: HTTP "
                       "404，直接打开二维码\n\n");
  EXPECT_EQ(opened, std::vector<std::string>{kImageAddress});
  ASSERT_EQ(transport.requests.size(), 3u);
  EXPECT_EQ(transport.requests[0].body, R"({"activityId":45480})");
  EXPECT_EQ(transport.requests[1].body,
            R"({"activityId":"45480","page":"pages/brivonGroupDetails/brivonGroupDetails",)"
            R"("scene":"id=45480\u0026st=see"})");
  EXPECT_EQ(transport.requests[2].url, kImageAddress);
  EXPECT_TRUE(transport.requests[2].headers.empty());
}

TEST_F(PosterCommand, WarningsKeepTheExitStatusAndJsonSaysWhatWasMade) {
  struct Case {
    const char* name;
    const char* code;  // the code call's answer
    const char* json;
  } cases[] = {
      {"refused", R"({"status":0,"msg":"无权限"})",
       "{\n  \"id\": 45480,\n  \"codeUrl\": null,\n  \"poster\": null\n}\n"},
      {"no code", R"({"status":1,"data":{"smallCode":""}})",
       "{\n  \"id\": 45480,\n  \"codeUrl\": null,\n  \"poster\": null\n}\n"},
      {"no image", R"({"status":1,"data":{"smallCode":"codes/45480.png"}})",
       "{\n  \"id\": 45480,\n  \"codeUrl\": \"https://img.brivon.cn/codes/45480.png\",\n"
       "  \"poster\": null\n}\n"},
  };
  for (const Case& c : cases) {
    script(c.code);
    transport.on(kImageRoute, 404, "");
    ASSERT_TRUE(run({"poster", "45480", "--json"}).ok()) << c.name;
    EXPECT_EQ(out(), c.json) << c.name;
    EXPECT_NE(err().find(kHeading), std::string::npos) << c.name << err();
  }
}

TEST_F(PosterCommand, DetailFailuresFailTheCommandBeforeTheCode) {
  transport = client::FakeTransport{};
  transport.on(kDetailRoute, 200, R"({"status":0,"msg":"活动不存在"})");
  Status s = run({"poster", "45480"});
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "获取活动详情失败: 活动不存在");
  EXPECT_TRUE(transport.to(kCodeRoute).empty());
}

TEST_F(PosterCommand, OutputFileIsWrittenWholeAsAPrivateFile) {
  serveSquareCode();
  ASSERT_TRUE(run({"poster", "45480", "-o", posterFile()}).ok()) << err();
  EXPECT_EQ(out(), std::string(kHeading) + "  小程序码: " + kImageAddress +
                       "\n  海报已生成: " + posterFile() + "\n\n");
  EXPECT_EQ(opened, std::vector<std::string>{posterFile()});
  std::ifstream in(posterFile(), std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), {});
  auto image = poster::decodePng(poster::asBytes(png));
  ASSERT_TRUE(image.ok());
  EXPECT_EQ(image->width, 400);
  EXPECT_EQ(image->height, 560);
  EXPECT_EQ(testing::modeOf(posterFile()), testing::expectedMode(0600));
}

TEST_F(PosterCommand, OutputThatIsNoRegularFileIsRefusedBeforeAnyRequest) {
  std::filesystem::create_directory(dir() / "folder");
  Status s = run({"poster", "45480", "-o", (dir() / "folder").string()});
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "拒绝写入: " + (dir() / "folder").string() + " 不是普通文件");
  EXPECT_TRUE(transport.requests.empty());
}

TEST_F(PosterCommand, TerminalDrawsThePosterAndTheCodeBelowIt) {
  if (platform::kWindows)
    GTEST_SKIP() << "Windows keeps the viewer (ShowDecidesWhereThePosterGoes)";
  serveSquareCode();
  stdoutIsTerminal = true;
  terminal = platform::TerminalSize{100, 50, 0, 0};
  ASSERT_TRUE(run({"--show", "terminal", "poster", "45480", "-o", posterFile()}).ok()) << err();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(drawnPictures, std::vector<std::string>{"[picture 400x560 in 100x50]\n"});
  const std::string lines = std::string(kHeading) + "  小程序码: " + kImageAddress +
                            "\n  海报已生成: " + posterFile() + "\n";
  ASSERT_EQ(out().rfind(lines + "[picture 400x560 in 100x50]\n  \x1b[38;5;16;48;5;231m", 0), 0u)
      << out();
  const auto read = testing::readHalfBlocks(out().substr(lines.size()));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width, grid.size);
  ASSERT_EQ(read->height, grid.size);
  for (int y = 0; y < grid.size; ++y) {
    for (int x = 0; x < grid.size; ++x) ASSERT_EQ(read->dark[y][x], grid.at(x, y)) << x << "," << y;
  }
  EXPECT_TRUE(out().ends_with("\x1b[0m\n\n"));
}

// What each --show does with the poster once it is made.
TEST_F(PosterCommand, ShowDecidesWhereThePosterGoes) {
  struct Case {
    const char* name;
    std::vector<std::string> show;
    bool stdoutTerminal;
    std::map<std::string, std::string> env;
    std::optional<std::string> drawerFailure;
    bool opens;
    bool draws;
    const char* note;  // a line after the poster's
  } cases[] = {
      {"viewer", {"--show", "viewer"}, true, {}, std::nullopt, true, false, ""},
      {"none", {"--show", "none"}, true, {}, std::nullopt, false, false, ""},
      {"auto with a display", {}, true, {{"DISPLAY", ":0"}}, std::nullopt, true, false, ""},
      {"auto without a display", {}, true, {}, std::nullopt, false, true, ""},
      {"auto into a pipe", {}, false, {}, std::nullopt, true, false, ""},
      {"auto without libchafa falls back to the viewer",
       {},
       true,
       {},
       "无法加载 libchafa: x",
       true,
       false,
       ""},
      {"terminal without libchafa says so",
       {"--show", "terminal"},
       true,
       {},
       "无法加载 libchafa: x",
       false,
       false,
       "  ⚠️  无法在终端显示图片: 无法加载 libchafa: x\n"},
      {"terminal into a pipe draws nothing",
       {"--show", "terminal"},
       false,
       {},
       std::nullopt,
       false,
       false,
       ""},
  };
  serveSquareCode();
  for (const Case& c : cases) {
    opened.clear();
    drawnPictures.clear();
    stdoutIsTerminal = c.stdoutTerminal;
    terminal = platform::TerminalSize{100, 50, 0, 0};
    environment = c.env;
    pictureDrawerFailure = c.drawerFailure;
    std::vector<std::string> line = c.show;
    line.insert(line.end(), {"poster", "45480", "-o", posterFile()});
    ASSERT_TRUE(run(line).ok()) << c.name;
    // Windows keeps the viewer for auto and terminal alike.
    const bool none = c.show.size() == 2 && c.show[1] == "none";
    const bool opens = platform::kWindows ? !none : c.opens;
    const bool draws = !platform::kWindows && c.draws;
    const std::string note = platform::kWindows ? "" : c.note;
    EXPECT_EQ(opened.size(), opens ? 1u : 0u) << c.name;
    EXPECT_EQ(drawnPictures.size(), draws ? 1u : 0u) << c.name;
    EXPECT_EQ(out().find("\x1b[") != std::string::npos, draws) << c.name;
    EXPECT_NE(out().find("  海报已生成: " + posterFile() + "\n" + note), std::string::npos)
        << c.name << out();
  }
}

TEST_F(PosterCommand, JsonDrawsNothingOnStandardOutput) {
  serveSquareCode();
  stdoutIsTerminal = true;
  terminal = platform::TerminalSize{100, 50, 0, 0};
  ASSERT_TRUE(run({"--show", "terminal", "poster", "45480", "--json", "-o", posterFile()}).ok());
  EXPECT_TRUE(drawnPictures.empty());
  EXPECT_EQ(out().find("\x1b["), std::string::npos) << out();
  EXPECT_EQ(err().find("\x1b["), std::string::npos) << err();
}

TEST_F(PosterCommand, AnUnknownShowWordFailsEveryCommandBeforeItDoesAnything) {
  for (const std::vector<std::string>& line :
       {std::vector<std::string>{"--show", "tty", "poster", "45480"},
        std::vector<std::string>{"list", "--show=Terminal"}}) {
    Status s = run(line);
    ASSERT_FALSE(s.ok());
    const std::string word = line[0] == "--show" ? line[1] : "Terminal";
    EXPECT_EQ(s.message(), "无效的 --show 值: " + word + "（可选 auto、viewer、terminal、none）");
  }
  EXPECT_TRUE(transport.requests.empty());
}

}  // namespace
}  // namespace brivon::cmd
