/*
 * Checks showQRCode from outside: the exact lines it prints, what it hands to the viewer and the
 * SharedCode it returns. run() wires a fake image host, a private output folder and a recording
 * viewer into a ShareEnv, then keeps the outcome in opened_ and shared_ for the test to inspect.
 * Routes, or a change of fonts_, must be set before run() is called.
 */
#include "poster/share.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/platform.h"
#include "poster/codec.h"
#include "support/fake_transport.h"
#include "support/test_images.h"

namespace brivon::poster {
namespace {

namespace fs = std::filesystem;

const char* const kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const char* const kImageRoute = "GET /qr/45480.png";
const char* const kImageURL = "https://img.test/qr/45480.png";
const char* const kSmallCode = "qr/45480.png";  // the code's path on the image host

// The fake serves the image host.
class ShareTest : public ::testing::Test {
 protected:
  // Does not skip when the font is missing: a failed download ends the step before fonts are
  // loaded, so only the tests that need a finished poster check fontInstalled().
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Unique per process: two test runs may share the temporary folder.
    dir_ = fs::path(::testing::TempDir()) /
           (std::string("share_") + info->name() + "_" + std::to_string(platform::processId()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fonts_ = {{kMicroHei, 0}};
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // The defaults suit tests that care only about the transport. Each call appends to opened_ but
  // replaces shared_, so a test that runs more than once has to clear opened_ itself.
  std::string run(std::string_view name = "周末聚餐", std::int64_t id = 45480) {
    std::ostringstream out;
    ShareEnv env{out, PosterEnv{transport_, fonts_, dir_.string()}, "https://img.test/",
                 [this](const std::string& target) { opened_.push_back(target); }};
    shared_ = showQRCode(kSmallCode, id, name, env);
    return out.str();
  }

  bool fontInstalled() const { return fs::exists(kMicroHei); }

  fs::path dir_;
  std::vector<platform::FontCandidate> fonts_;
  client::FakeTransport transport_;
  std::vector<std::string> opened_;
  SharedCode shared_;  // what the last run() reported
};

TEST_F(ShareTest, WhenThePosterFailsTheCodeAddressIsOpened) {
  struct Case {
    const char* name;
    long status;
    std::string image;
    bool fonts;
    std::string warning;
  } cases[] = {
      {"404", 404, "not found", true, "下载二维码失败: HTTP 404"},
      {"gif", 200, testimg::gif1x1(), true, "下载二维码失败: 无法解码图片"},
      {"no fonts", 200, *encodePng(testimg::codePattern(16, 16)), false,
       "加载字体失败: 未找到中文字体文件"},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so the routes and opened targets of the previous case are
    // dropped first.
    transport_ = client::FakeTransport();
    opened_.clear();
    fonts_ = c.fonts ? std::vector<platform::FontCandidate>{{kMicroHei, 0}}
                     : std::vector<platform::FontCandidate>{};
    transport_.on(kImageRoute, c.status, c.image);
    // Comparing the whole output also shows that no success line follows the warning.
    EXPECT_EQ(run(), std::string("  小程序码: ") + kImageURL +
                         "\n  ⚠️  生成海报失败: " + c.warning + "，直接打开二维码\n")
        << c.name;
    EXPECT_EQ(opened_, std::vector<std::string>{kImageURL}) << c.name;
    // The address is reported even though the poster failed, as it was formed before the download.
    EXPECT_EQ(shared_.codeURL, std::optional<std::string>(kImageURL)) << c.name;
    EXPECT_EQ(shared_.posterPath, std::nullopt) << c.name;
  }
}

// The transport's error quotes the address, which holds the service's
// smallCode: its line breaks stay inside the warning line.
TEST_F(ShareTest, TheWarningShowsTheTransportErrorAsOneLine) {
  // The error text holds two kinds of line break, a newline and U+2028, and imitates the success
  // line after the first.
  transport_.fail(
      kImageRoute,
      client::HttpError{client::HttpFailure::Transport,
                        "GET \"https://img.test/x\n  海报已生成: /tmp/p.png\u2028\": 超时"});
  const std::string shown = run();
  // Each break comes out as one U+FFFD while the spaces after it stay, so the imitation remains
  // part of the warning.
  EXPECT_EQ(
      shown,
      std::string("  小程序码: ") + kImageURL +
          "\n  ⚠️  生成海报失败: 下载二维码失败: GET \"https://img.test/x\uFFFD  "
          "海报已生成: /tmp/p.png\uFFFD\": 超时，直接打开二维码\n");
}

TEST_F(ShareTest, FetchesTheImageWithoutServiceHeaders) {
  // The 404 ends the step at the download, so this test runs without the font.
  transport_.on(kImageRoute, 404, "");
  run();
  const auto image = transport_.to(kImageRoute);
  ASSERT_EQ(image.size(), 1u);
  EXPECT_EQ(image[0].url, kImageURL);
  EXPECT_TRUE(image[0].headers.empty());
  // The image request is also the last one of all, so nothing was fetched after it.
  EXPECT_EQ(transport_.requests.back().url, kImageURL);
}

TEST_F(ShareTest, OpensTheWrittenPoster) {
  if (!fontInstalled()) GTEST_SKIP() << "WenQuanYi Micro Hei not installed";
  // 430 px is shrunk to the 260 box, which is where the 260 in the expected file name comes from.
  transport_.on(kImageRoute, 200, *encodePng(testimg::codePattern(430, 430)));
  const std::string path = (dir_ / "brivon_poster_260.png").string();
  EXPECT_EQ(run(), std::string("  小程序码: ") + kImageURL + "\n  海报已生成: " + path + "\n");
  EXPECT_EQ(opened_, std::vector<std::string>{path});
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(shared_.codeURL, std::optional<std::string>(kImageURL));
  EXPECT_EQ(shared_.posterPath, std::optional<std::string>(path));
}

TEST_F(ShareTest, AnEmptyNameTitlesThePosterWithTheActivityNumber) {
  if (!fontInstalled()) GTEST_SKIP() << "WenQuanYi Micro Hei not installed";
  const Image code = testimg::codePattern(260, 260);
  transport_.on(kImageRoute, 200, *encodePng(code));
  run("");
  // Guards the opened_[0] below.
  ASSERT_EQ(opened_.size(), 1u);
  std::ifstream in(opened_[0], std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), {}};
  auto written = decodePng(asBytes(file));
  ASSERT_TRUE(written.ok());

  auto faces = makePosterFaces(*loadChineseFont(fonts_));
  // The code is already 260 x 260, so it can go to composePoster directly, without the scaling
  // generatePoster does first. Pixels are compared because the title appears nowhere else in the
  // result.
  EXPECT_EQ(written->rgba, composePoster("活动45480", code, *faces).rgba);
  // Shows that the title does change the pixels, without which the match above would prove
  // nothing.
  EXPECT_NE(written->rgba, composePoster("", code, *faces).rgba);
}

}  // namespace
}  // namespace brivon::poster
