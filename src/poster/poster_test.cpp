/*
 * Runs generatePoster, composePoster and fitTitle with a fake transport and a real font file, then
 * checks the decoded PNG's pixels, the path it was written to and the text of failures. The
 * fixture gives each test an emptied folder of its own, and env() sends the output there. Expected
 * pictures are built with the same scaling, layout and drawing functions the poster uses, so those
 * checks cover how the pieces are put together, while literal coordinates and sizes pin the
 * geometry. SetUp skips a test when the font file is absent.
 */
#include "poster/poster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/platform.h"
#include "poster/codec.h"
#include "poster/layout.h"
#include "poster/logo.h"
#include "support/fake_transport.h"
#include "support/test_images.h"

namespace brivon::poster {
namespace {

namespace fs = std::filesystem;

const char* const kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const char* const kCodeURL = "https://img.test/qr/45480.png";
// The fake transport's key for kCodeURL: method and path, without the host.
const char* const kCodeRoute = "GET /qr/45480.png";
// Has to equal the poster's background, because hasInk counts any other colour as ink, down to the
// palest edge pixel of a glyph.
const Rgba kWhite{255, 255, 255, 255};

// Binary mode keeps the bytes as they are on disk, which the PNG offsets and comparisons below
// rely on. A file that cannot be opened gives an empty string.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PosterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before dir_ is set, so a skipped test leaves dir_ empty and TearDown has nothing to
    // remove.
    if (!fs::exists(kMicroHei)) GTEST_SKIP() << "WenQuanYi Micro Hei not installed";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Unique per process: two test runs may share the temporary folder.
    dir_ = fs::path(::testing::TempDir()) /
           (std::string("poster_") + info->name() + "_" + std::to_string(platform::processId()));
    // A leftover folder from an earlier process with the same id would upset the tests that count
    // files or expect an empty folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing.
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  // Naming the font list, rather than passing nullopt, keeps generatePoster from searching the
  // installed fonts, so the drawn pixels depend on one known file.
  PosterEnv env() {
    return PosterEnv{transport_, std::vector<platform::FontCandidate>{{kMicroHei, 0}},
                     dir_.string()};
  }

  // Uses EXPECT because gtest's ASSERT macros return without a value and so only work in void
  // functions. A PNG that fails to decode therefore marks the test failed and yields an empty
  // image.
  Image readPoster(const std::string& path) {
    auto img = decodePng(asBytes(readAll(path)));
    EXPECT_TRUE(img.ok()) << img.message();
    return img.ok() ? *img : Image();
  }

  fs::path dir_;
  client::FakeTransport transport_;
};

// Rows from top up to but not including bottom, columns likewise from left to right, so
// neighbouring bands can share a boundary without overlapping.
bool hasInk(const Image& img, int top, int bottom, int left = 0, int right = kPosterWidth) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (img.at(x, y) != kWhite) return true;
  return false;
}

// Compares all four channels exactly. The caller must keep the part inside the canvas, as nothing
// is clipped here.
bool containsAt(const Image& canvas, const Image& part, int x0, int y0) {
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x)
      if (canvas.at(x0 + x, y0 + y) != part.at(x, y)) return false;
  return true;
}

TEST_F(PosterTest, ComposesTheFullPosterAroundAnUnscaledPngCode) {
  // 258 is below the 260 box both ways, so the code is placed unscaled and its pixels can be
  // compared directly.
  const Image code = testimg::codePattern(258, 258);
  transport_.on(kCodeRoute, 200, *encodePng(code));

  auto written = generatePoster("周末聚餐", kCodeURL, env());
  ASSERT_TRUE(written.ok()) << written.message();
  const std::string path = written->path;
  EXPECT_EQ(path, (dir_ / "brivon_poster_258.png").string());
  EXPECT_EQ(written->notRenamed, "");

  const std::string file = readAll(path);
  // Byte 25 of a PNG is the colour type: 8 signature bytes, 4 of length, 4 of chunk name, 4 each
  // of width and height, then 1 of bit depth come before it.
  ASSERT_GT(file.size(), 26u);
  EXPECT_EQ(file[25], 6) << "colour type RGBA";
  const Image poster = readPoster(path);
  ASSERT_EQ(poster.width, 400);
  ASSERT_EQ(poster.height, 560);

  // Centred across the canvas: (400 - 258) / 2 = 71.
  EXPECT_TRUE(containsAt(poster, code, 71, 110));

  // The brand row: logo bottom at 258 + 150, row centred with the text.
  auto font = loadChineseFont({{kMicroHei, 0}});
  auto faces = makePosterFaces(*font);
  const Image logo = scaleImage(*decodePng(logoBytes), kLogoBox, kLogoBox);
  // Repeats the layout composePoster computes from the same inputs. The literal 19 x 22 is the
  // logo's size once scaled into its box.
  const PosterLayout l =
      layoutPoster({258, 258}, Size{19, 22}, ceilPixels(textAdvance(faces->brand, kBrandText)));
  ASSERT_EQ(l.logo->y + l.logo->height, 408);
  EXPECT_TRUE(containsAt(poster, logo, l.logo->x, l.logo->y));

  EXPECT_TRUE(hasInk(poster, 30, 66)) << "title";
  // Starts 6 px beyond the logo's right edge, so the logo's own pixels cannot pass for the brand
  // text.
  EXPECT_TRUE(hasInk(poster, 386, 410, l.logo->x + 19 + 6, 400)) << "brand";
  EXPECT_TRUE(hasInk(poster, 515, 535)) << "hint";

  // Nothing is drawn between the parts or around them.
  EXPECT_FALSE(hasInk(poster, 0, 30));
  EXPECT_FALSE(hasInk(poster, 70, 110));
  // The code covers x from 71 up to 329 and y from 110 up to 368, so this strip and the next are
  // what lies to its left and right.
  EXPECT_FALSE(hasInk(poster, 110, 368, 0, 71));
  EXPECT_FALSE(hasInk(poster, 110, 368, 329, 400));
  // The gap between the code and the brand row, whose logo starts at 408 - 22 = 386.
  EXPECT_FALSE(hasInk(poster, 368, 384));
  EXPECT_FALSE(hasInk(poster, 412, 510));
  EXPECT_FALSE(hasInk(poster, 540, 560));
}

TEST_F(PosterTest, ShrinksALargeCodeAndNamesTheFileByItsPlacedWidth) {
  const Image code = testimg::codePattern(430, 430);
  transport_.on(kCodeRoute, 200, *encodePng(code));
  auto path = generatePoster("标题", kCodeURL, env());
  ASSERT_TRUE(path.ok()) << path.message();
  EXPECT_EQ(fs::path(path->path).filename(), "brivon_poster_260.png");
  // At 260 wide the code starts at (400 - 260) / 2 = 70. The file name carries this width and not
  // the downloaded 430.
  EXPECT_TRUE(containsAt(readPoster(path->path), scaleImage(code, 260, 260), 70, 110));
}

TEST_F(PosterTest, AcceptsAJpegCode) {
  const std::string jpeg = testimg::makeJpeg(testimg::codePattern(200, 100));
  transport_.on(kCodeRoute, 200, jpeg);
  auto path = generatePoster("标题", kCodeURL, env());
  ASSERT_TRUE(path.ok()) << path.message();
  EXPECT_EQ(fs::path(path->path).filename(), "brivon_poster_200.png");
  const Image poster = readPoster(path->path);
  // JPEG is lossy, so the reference is the same bytes decoded again, not the pattern they were
  // made from. The left edge is (400 - 200) / 2 = 100.
  EXPECT_TRUE(containsAt(poster, *decodeJpeg(asBytes(jpeg)), 100, 110));
  // The code ends at 110 + 100 = 210 and the logo's bottom moves up to 100 + 150 = 250, so ink in
  // this band can only come from the brand row.
  EXPECT_TRUE(hasInk(poster, 230, 252)) << "brand row follows the 100 px code";
}

TEST_F(PosterTest, ASecondPosterOfTheSameWidthReplacesTheFirst) {
  transport_.on(kCodeRoute, 200, *encodePng(testimg::codePattern(260, 260)));
  auto first = generatePoster("第一个活动", kCodeURL, env());
  ASSERT_TRUE(first.ok());
  // Must be read before the second call, which puts its poster at the same path.
  const std::string before = readAll(first->path);
  auto second = generatePoster("另一个", kCodeURL, env());
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(first->path, second->path);
  EXPECT_NE(readAll(second->path), before);
  // The fresh files were renamed, none is left beside the poster.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

std::string repeated(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// The title band of a poster (everything above the code image) holds ink
// only between the margins, and some there.
void expectTitleWithinMargins(const Image& poster) {
  // Stopping at kCodeTop keeps the code image out of all three checks.
  EXPECT_TRUE(hasInk(poster, 0, kCodeTop, kTitleMargin, kPosterWidth - kTitleMargin));
  EXPECT_FALSE(hasInk(poster, 0, kCodeTop, 0, kTitleMargin));
  EXPECT_FALSE(hasInk(poster, 0, kCodeTop, kPosterWidth - kTitleMargin, kPosterWidth));
}

TEST_F(PosterTest, ATitleThatFitsIsDrawnAsItAlwaysWas) {
  auto font = loadChineseFont({{kMicroHei, 0}});
  auto faces = makePosterFaces(*font);
  ASSERT_TRUE(faces.ok());
  const Image code = testimg::codePattern(260, 260);
  // 15 characters of 24 px fill the 360 px between the margins exactly.
  for (const std::string& title : {std::string("周末聚餐"), repeated("活", 15)}) {
    // The second title measures exactly the limit, so it also pins that fitTitle accepts an
    // advance equal to the limit instead of shrinking it.
    const FittedTitle fitted = fitTitle(title, *faces);
    EXPECT_EQ(fitted.pixelSize, kTitleSize) << title;
    EXPECT_EQ(fitted.text, title);
    // Pixel for pixel what the 24 px face draws centred on the poster.
    Image expected(kPosterWidth, kPosterHeight);
    expected.fill(kBackground);
    drawText(expected, title, kCentreX, kTitleBaseline, faces->title, kTitleColour, true);
    const Image poster = composePoster(title, code, *faces);
    // Only the rows above the code are compared, since the expected image holds nothing but the
    // title.
    for (int y = 0; y < kCodeTop; ++y)
      for (int x = 0; x < kPosterWidth; ++x)
        ASSERT_EQ(poster.at(x, y), expected.at(x, y)) << title << " at " << x << "," << y;
  }
}

TEST_F(PosterTest, ATitleTooWideForTheMarginsIsDrawnSmallerWhole) {
  auto font = loadChineseFont({{kMicroHei, 0}});
  auto faces = makePosterFaces(*font);
  ASSERT_TRUE(faces.ok());
  for (const std::string& title : {repeated("活", 16), repeated("活", 20),
                                   std::string("2026年第三季度团建活动暨年中总结大会（北京站）")}) {
    const FittedTitle fitted = fitTitle(title, *faces);
    EXPECT_LT(fitted.pixelSize, kTitleSize) << title;
    EXPECT_GE(fitted.pixelSize, kTitleMinSize) << title;
    EXPECT_EQ(fitted.text, title);
    EXPECT_LE(textAdvance(fitted.face, title), kTitleMaxWidth * 64) << title;
    // The largest size that fits: one pixel more would not.
    if (fitted.pixelSize < kTitleSize - 1) {
      // At 23 px the next size up is the full 24, which fitTitle has already found too wide, so
      // only smaller results need a larger face made for the check.
      auto larger = font->face(fitted.pixelSize + 1);
      ASSERT_TRUE(larger.ok());
      EXPECT_GT(textAdvance(*larger, title), kTitleMaxWidth * 64) << title;
    }
    expectTitleWithinMargins(composePoster(title, testimg::codePattern(260, 260), *faces));
  }
  // Twenty full-width characters in 360 px leave 18 px each.
  EXPECT_EQ(fitTitle(repeated("活", 20), *faces).pixelSize, 18);
}

TEST_F(PosterTest, ATitleTooWideEvenAtTheSmallestSizeEndsInAnEllipsis) {
  auto font = loadChineseFont({{kMicroHei, 0}});
  auto faces = makePosterFaces(*font);
  ASSERT_TRUE(faces.ok());
  // 41 full-width characters would need a size below 9 px to fit into 360, which is under the
  // minimum.
  const std::string title = repeated("活动", 20) + "尾";
  const FittedTitle fitted = fitTitle(title, *faces);
  EXPECT_EQ(fitted.pixelSize, kTitleMinSize);
  ASSERT_TRUE(fitted.text.ends_with("…")) << fitted.text;
  // Sizes here are in bytes, and the ellipsis takes three of them in UTF-8.
  const std::string kept = fitted.text.substr(0, fitted.text.size() - std::string("…").size());
  EXPECT_TRUE(title.starts_with(kept)) << fitted.text;
  // Each character of this title is three bytes long, so a remainder would mean the cut fell
  // inside one.
  EXPECT_EQ(kept.size() % 3, 0u) << "whole characters";
  EXPECT_LE(textAdvance(fitted.face, fitted.text), kTitleMaxWidth * 64);
  // As many characters as fit: one more would not.
  EXPECT_GT(textAdvance(fitted.face, title.substr(0, kept.size() + 3) + "…"), kTitleMaxWidth * 64);
  expectTitleWithinMargins(composePoster(title, testimg::codePattern(260, 260), *faces));

  // However long the title, what is drawn is one short line.
  const FittedTitle huge = fitTitle(repeated("活", 100000), *faces);
  EXPECT_EQ(huge.pixelSize, kTitleMinSize);
  EXPECT_TRUE(huge.text.ends_with("…"));
  // Under 100 bytes means at most 33 three-byte characters, the ellipsis included.
  EXPECT_LT(huge.text.size(), 100u);
  EXPECT_LE(textAdvance(huge.face, huge.text), kTitleMaxWidth * 64);
}

TEST_F(PosterTest, FailuresNameTheStepThatFailed) {
  struct Case {
    const char* name;
    std::string body;
    long status;
    // An empty list is not the same as nullopt: it offers no font at all, where nullopt would ask
    // the platform for candidates.
    std::vector<platform::FontCandidate> fonts;
    bool missingDir;
    std::string want;  // whole message, or prefix when it ends in ": "
  } cases[] = {
      {"404", "nope", 404, {{kMicroHei, 0}}, false, "下载二维码失败: HTTP 404"},
      {"gif", testimg::gif1x1(), 200, {{kMicroHei, 0}}, false, "下载二维码失败: 无法解码图片"},
      {"no font",
       *encodePng(testimg::codePattern(8, 8)),
       200,
       {},
       false,
       "加载字体失败: 未找到中文字体文件"},
      {"no dir",
       *encodePng(testimg::codePattern(8, 8)),
       200,
       {{kMicroHei, 0}},
       true,
       "创建海报文件失败: "},
  };
  for (const auto& c : cases) {
    // A transport for each case, so no route carries over from the one before.
    client::FakeTransport t;
    t.on(kCodeRoute, c.status, c.body);
    // The folder is never created, so the download, the fonts and the encoding all succeed and
    // creating the output file is the first step to fail.
    const std::string dir = c.missingDir ? (dir_ / "absent").string() : dir_.string();
    auto r = generatePoster("标题", kCodeURL, PosterEnv{t, c.fonts, dir});
    ASSERT_FALSE(r.ok()) << c.name;
    // The reason after the prefix comes from the system, so the test only asks that there is one.
    if (c.want.ends_with(": ")) {
      EXPECT_TRUE(r.message().starts_with(c.want) && r.message().size() > c.want.size())
          << r.message();
    } else {
      EXPECT_EQ(r.message(), c.want) << c.name;
    }
  }
}

TEST_F(PosterTest, DownloadFailureStopsBeforeAnythingIsWritten) {
  transport_.fail(kCodeRoute, {client::HttpFailure::Transport, "Could not resolve host: img.test"});
  auto r = generatePoster("标题", kCodeURL, env());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message(), "下载二维码失败: Could not resolve host: img.test");
  // Holds because generatePoster creates its file last, once the PNG is fully encoded in memory.
  EXPECT_TRUE(fs::is_empty(dir_));
}

// Links need a privilege on Windows; planting them at a predictable name in
// a shared folder is a POSIX attack.
TEST_F(PosterTest, ALinkPlantedAtThePosterPathIsReplacedNotWrittenThrough) {
  if (platform::kWindows) GTEST_SKIP() << "links need a privilege on Windows";
  transport_.on(kCodeRoute, 200, *encodePng(testimg::codePattern(260, 260)));
  const fs::path usual = dir_ / "brivon_poster_260.png";
  const fs::path target = dir_ / "victim.txt";
  for (bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    std::ofstream(target) << "keep me";
    // On the second pass the first poster stands here and would make creating the hard link fail.
    // On the first pass there is nothing to remove, which is no error.
    fs::remove(usual);
    if (hard) {
      fs::create_hard_link(target, usual);
    } else {
      fs::create_symlink(target, usual);
    }
    auto r = generatePoster("标题", kCodeURL, env());
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r->path, usual.string());
    EXPECT_EQ(r->notRenamed, "");
    // Writing through either kind of link would have changed this content.
    EXPECT_EQ(readAll(target), "keep me");
    // symlink_status does not follow links, so a symbolic link still in place would be reported as
    // a link and not as a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(usual)));
    EXPECT_EQ(readPoster(usual.string()).width, kPosterWidth);
  }
}

// What the rename cannot replace (here a folder; in a shared temporary
// folder, another user's file) leaves the poster under its own fresh name.
TEST_F(PosterTest, APosterThatCannotTakeItsNameStaysInItsFreshFile) {
  transport_.on(kCodeRoute, 200, *encodePng(testimg::codePattern(260, 260)));
  const fs::path usual = dir_ / "brivon_poster_260.png";
  // The entry inside makes it a folder that is not empty, which a file cannot replace by rename.
  fs::create_directories(usual / "occupied");
  auto r = generatePoster("标题", kCodeURL, env());
  // A refused rename still counts as success, since the poster was written whole. Only notRenamed
  // and the path tell the difference.
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_TRUE(r->notRenamed.starts_with("rename " + usual.string() + ": ")) << r->notRenamed;
  const std::string name = fs::path(r->path).filename().string();
  EXPECT_EQ(fs::path(r->path).parent_path(), dir_);
  // The dash after the width sets the fresh name apart from the usual brivon_poster_260.png.
  EXPECT_TRUE(name.starts_with("brivon_poster_260-") && name.ends_with(".png")) << name;
  EXPECT_EQ(readPoster(r->path).height, kPosterHeight);
  EXPECT_TRUE(fs::is_directory(usual / "occupied"));
}

}  // namespace
}  // namespace brivon::poster
