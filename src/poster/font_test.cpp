/*
 * Checks text measurement, drawing, the sharing of one font between sizes and the choice of a
 * Chinese font, using real font files on the system; tests that need an absent one are skipped.
 * The FontFile tests share a fixture that parses DejaVu Sans from memory and makes an 18 px face,
 * while the FontSizes tests open it by path. Drawing is judged by pixels: text goes onto an opaque
 * white canvas, and then either inkOf reduces it to a bounding box and darkest colour or two
 * canvases are compared whole.
 */
#include "poster/font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "poster/layout.h"

namespace brivon::poster {
namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Binary mode keeps the font's bytes unchanged. A file that cannot be opened gives an empty
// string.
std::string readAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class FontFile : public ::testing::Test {
 protected:
  // A skip or a fatal failure here keeps the test body from running, so the tests dereference
  // face_ without checking it.
  void SetUp() override {
    if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
    auto font = Font::parse(readAll(kDejaVu));
    ASSERT_TRUE(font.ok()) << font.message();
    auto face = font->face(18);
    ASSERT_TRUE(face.ok()) << face.message();
    face_.emplace(std::move(*face));
  }
  // Optional because Face has no public default constructor. The Font in SetUp is a local, but the
  // face's state shares ownership of the source and keeps it alive.
  std::optional<Face> face_;
};

TEST_F(FontFile, KernedAdvanceOfAPairIsShorterThanItsParts) {
  const auto a = textAdvance(*face_, "A");
  const auto v = textAdvance(*face_, "V");
  EXPECT_GT(a, 0);
  EXPECT_LT(textAdvance(*face_, "AV"), a + v);
  EXPECT_EQ(textAdvance(*face_, "AA"), 2 * a);  // no kerning pair
  EXPECT_EQ(textAdvance(*face_, ""), 0);
}

TEST_F(FontFile, FittingPrefixIsTheLongestBeginningWithinTheLimit) {
  // Kerned pairs and a two-byte character: the prefix agrees with
  // textAdvance at every length and never splits a character.
  const std::string text = "AVAéVA";
  // Byte offsets at which a character ends: the end of the text, or a place where the next byte is
  // not a UTF-8 continuation byte (10xxxxxx). Here "é" takes bytes 3 and 4, so the ends are 1, 2,
  // 3, 5, 6 and 7, without 4.
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
  }
  // The first advance already takes the pen past a negative limit, so nothing fits.
  EXPECT_EQ(fittingPrefix(*face_, text, -1), 0u);
  for (std::size_t end : ends) {
    const std::int64_t advance = textAdvance(*face_, text.substr(0, end));
    EXPECT_EQ(fittingPrefix(*face_, text, advance), end) << end;
    // The limit is inclusive: the exact advance admits the last character, and 1/64 px less must
    // drop it.
    EXPECT_LT(fittingPrefix(*face_, text, advance - 1), end) << end;
  }
  EXPECT_EQ(fittingPrefix(*face_, text, 1 << 30), text.size());
}

// Full hinting rounds each glyph's advance to whole pixels, and default kerning is grid-fitted
// too, so the sum stays a multiple of 64.
TEST_F(FontFile, HintedAdvancesAreWholePixels) {
  EXPECT_EQ(textAdvance(*face_, "Drevako") % 64, 0);
}

// The bounds start inside out, so the first inked pixel replaces all four. A canvas without ink
// keeps right and bottom at -1.
struct Ink {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  Rgba darkest{255, 255, 255, 255};
};

// Any pixel that is not exactly opaque white counts as ink, faint anti-aliased edges included, so
// the canvas must come from whiteCanvas.
Ink inkOf(const Image& img) {
  Ink ink;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Rgba p = img.at(x, y);
      if (p == Rgba{255, 255, 255, 255}) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      // Comparing red alone is enough because the tests draw only in greys and black.
      if (p.r < ink.darkest.r) ink.darkest = p;
    }
  return ink;
}

// A new Image is all zero bytes, which is transparent black; without the fill inkOf would count
// the whole canvas as ink.
Image whiteCanvas(int w, int h) {
  Image img(w, h);
  img.fill({255, 255, 255, 255});
  return img;
}

TEST_F(FontFile, DrawsAboveTheBaselineFromThePenInTheSolidColour) {
  Image canvas = whiteCanvas(60, 40);
  drawText(canvas, "H", 10, 30, *face_, {51, 51, 51, 255}, false);
  const Ink ink = inkOf(canvas);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + textAdvance(*face_, "H") / 64);
  // The baseline is the upper edge of row 30: drawText puts the bitmap's first row at y -
  // bitmap_top, so a glyph standing on it ends in row 29.
  EXPECT_EQ(ink.bottom, 29);  // "H" sits on the baseline
  EXPECT_GE(ink.top, 30 - 18);
  // Full coverage with an opaque colour stores that colour unchanged; partial coverage over white
  // would be lighter than 51.
  EXPECT_EQ(ink.darkest, (Rgba{51, 51, 51, 255}));  // the stems are fully covered
}

TEST_F(FontFile, CentredTextStartsAtTheCentringRule) {
  Image plain = whiteCanvas(200, 40);
  Image centred = whiteCanvas(200, 40);
  const auto adv = textAdvance(*face_, "AVA");
  // centredPenX rounds down to a whole pixel: an advance of 2240 (35 px) centred on 100 gives
  // (6400 - 1120) / 64 = 82.5, so the pen starts at 82.
  drawText(plain, "AVA", centredPenX(100, adv), 30, *face_, {0, 0, 0, 255}, false);
  drawText(centred, "AVA", 100, 30, *face_, {0, 0, 0, 255}, true);
  EXPECT_EQ(centred.rgba, plain.rgba);
  const Ink ink = inkOf(centred);
  // The tolerance covers that rounding and the unequal blank space at the two ends of the text.
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 2);
}

TEST_F(FontFile, TextPastTheEdgesIsCutNotWrapped) {
  Image canvas = whiteCanvas(40, 40);
  // The text is wider than the canvas, so centring puts the pen at a negative x. Ink in both edge
  // columns shows that each side is clipped separately by blendPixel.
  drawText(canvas, "WWWWWWWWWW", 20, 30, *face_, {0, 0, 0, 255}, true);
  const Ink ink = inkOf(canvas);
  EXPECT_EQ(ink.left, 0);
  EXPECT_EQ(ink.right, 39);
  EXPECT_GE(ink.top, 12);  // still one line
}

// Faces of one font share its one FreeType face, each with a size of its
// own: used in turns they measure and draw as faces of fonts of their own.
TEST(FontSizes, FacesOfOneFontUsedInTurnsWorkAsIfAlone) {
  if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
  auto font = Font::open(kDejaVu);
  ASSERT_TRUE(font.ok()) << font.message();
  auto large = font->face(24);
  auto small = font->face(12);
  ASSERT_TRUE(large.ok() && small.ok());
  // Each call opens a font of its own, so these faces share no FreeType face with any other. The
  // temporary Font may go, since the returned face holds its source.
  auto alone = [](int size) { return *Font::open(kDejaVu)->face(size); };
  const Face largeAlone = alone(24);
  const Face smallAlone = alone(12);
  // By the second turn the small face was the last one used, so the large one is right only if
  // each call activates its own size first.
  for (int turn = 0; turn < 2; ++turn) {
    EXPECT_EQ(textAdvance(*large, "AVA Drevako"), textAdvance(largeAlone, "AVA Drevako"));
    EXPECT_EQ(textAdvance(*small, "AVA Drevako"), textAdvance(smallAlone, "AVA Drevako"));
    // The limit is 40 px in 1/64 px units.
    EXPECT_EQ(fittingPrefix(*large, "AVAVAV", 64 * 40),
              fittingPrefix(largeAlone, "AVAVAV", 64 * 40));
    Image shared = whiteCanvas(120, 40);
    Image own = whiteCanvas(120, 40);
    drawText(shared, "AVA", 5, 30, *large, {0, 0, 0, 255}, false);
    drawText(shared, "AVA", 60, 30, *small, {0, 0, 0, 255}, false);
    drawText(own, "AVA", 5, 30, largeAlone, {0, 0, 0, 255}, false);
    drawText(own, "AVA", 60, 30, smallAlone, {0, 0, 0, 255}, false);
    EXPECT_EQ(shared.rgba, own.rgba) << "turn " << turn;
  }
}

// The file is opened once, with the font: faces made later read what was
// opened then, even when the file has gone (or been replaced) since.
TEST(FontSizes, FacesComeFromTheFileAsOpened) {
  if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
  // A private copy, so that the test can delete the file without touching the installed font.
  const auto copy = std::filesystem::path(::testing::TempDir()) / "font_sizes_copy.ttf";
  std::filesystem::copy_file(kDejaVu, copy, std::filesystem::copy_options::overwrite_existing);
  auto font = Font::open(copy.string());
  ASSERT_TRUE(font.ok()) << font.message();
  std::error_code gone;
  // The error_code overload reports a refused removal instead of throwing, which lets the test
  // skip.
  std::filesystem::remove(copy, gone);
  if (gone) GTEST_SKIP() << "an open font file cannot be removed here";
  auto face = font->face(20);
  ASSERT_TRUE(face.ok()) << face.message();
  EXPECT_EQ(textAdvance(*face, "Drevako"), textAdvance(*Font::open(kDejaVu)->face(20), "Drevako"));
}

TEST(LoadChineseFont, TakesTheFirstCandidateThatParses) {
  if (!std::filesystem::exists(kMicroHei)) GTEST_SKIP() << "WenQuanYi Micro Hei not installed";
  const auto dir = std::filesystem::path(::testing::TempDir());
  const auto junk = dir / "not_a_font.ttf";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // candidates are tried.
  std::ofstream(junk) << "this is not a font";
  // The first candidate fails to open and the second is not a font; neither error stops the
  // search. The third also shows that the candidate's face index is passed on, here 1 in a
  // collection.
  auto font =
      loadChineseFont({{(dir / "missing.ttc").string(), 0}, {junk.string(), 0}, {kMicroHei, 1}});
  ASSERT_TRUE(font.ok()) << font.message();
  auto face = font->face(24);
  ASSERT_TRUE(face.ok());
  // Real ideographs: two .notdef boxes would look the same.
  Image zhong = whiteCanvas(40, 40);
  Image wen = whiteCanvas(40, 40);
  drawText(zhong, "中", 5, 30, *face, {0, 0, 0, 255}, false);
  drawText(wen, "文", 5, 30, *face, {0, 0, 0, 255}, false);
  EXPECT_NE(zhong.rgba, wen.rgba);
}

TEST(LoadChineseFont, FailsWhenNoCandidateParses) {
  // No candidates, a missing file, and a face index the collection does not have. The last needs
  // no skip: without the font installed, opening it fails as well. All three give the same
  // message, not FreeType's own error.
  for (const std::vector<platform::FontCandidate>& list :
       {std::vector<platform::FontCandidate>{},
        std::vector<platform::FontCandidate>{{"/nonexistent/msyh.ttc", 0}},
        std::vector<platform::FontCandidate>{{kMicroHei, 99}}}) {
    auto font = loadChineseFont(list);
    ASSERT_FALSE(font.ok());
    EXPECT_EQ(font.message(), "未找到中文字体文件");
  }
}

}  // namespace
}  // namespace brivon::poster
