/*
 * Checks scaling, blending, compositing and filling on small in-memory rasters whose expected
 * bytes can be worked out by hand. Scaling is tested for size, with the fitted result passed on to
 * layoutPoster, and for content, using a pattern that encodes each pixel's coordinates. blendPixel
 * is pinned down with literal colours and also serves as the reference against which
 * compositeOver, with its own clipping and opaque shortcut, is compared byte by byte.
 */
#include "poster/image.h"

#include <cstdint>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "poster/layout.h"

namespace brivon::poster {
namespace {

// Every pixel distinct, so a sampled pixel tells where it came from.
Image coordinatePattern(int w, int h) {
  // Distinct only while both sides are at most 256, since the casts wrap after 255; blue and alpha
  // are constant.
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.set(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
  return img;
}

struct FitCase {
  int srcW, srcH;
  int wantW, wantH;
  int wantX;  // left edge when placed on the poster
};

// googletest finds this by argument-dependent lookup and prints a failing case as, say, 430x430
// instead of raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.srcW << "x" << c.srcH; }

class CodeFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(CodeFitting, FitsIntoTheCodeBoxAndCentres) {
  const FitCase c = GetParam();
  // Blank pixels will do, as only the sizes are compared.
  const Image fitted = scaleImage(Image(c.srcW, c.srcH), kCodeBox, kCodeBox);
  EXPECT_EQ(fitted.width, c.wantW);
  EXPECT_EQ(fitted.height, c.wantH);
  EXPECT_EQ(fitted.rgba.size(), static_cast<std::size_t>(c.wantW) * c.wantH * 4);
  // Without a logo the brand width is unused, so 0 will do. x is (400 - width) / 2 truncated: 259
  // gives 70, 258 gives 71.
  const PosterLayout l = layoutPoster({fitted.width, fitted.height}, std::nullopt, 0);
  EXPECT_EQ(l.code, (Rect{c.wantX, 110, c.wantW, c.wantH}));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CodeFitting,
    ::testing::Values(FitCase{430, 430, 260, 260, 70}, FitCase{280, 280, 260, 260, 70},
                      FitCase{258, 258, 258, 258, 71}, FitCase{260, 260, 260, 260, 70},
                      FitCase{520, 260, 260, 130, 70}, FitCase{260, 520, 130, 260, 135},
                      // 4105 * (260/4105) lands just below 260.
                      FitCase{4105, 4105, 259, 259, 70},
                      // So thin that one side truncates to nothing.
                      FitCase{1, 1000, 0, 260, 200}, FitCase{1000, 1, 260, 0, 70}));

TEST(ScaleImage, NeverEnlargesAndReturnsTheSourceUnchanged) {
  const Image src = coordinatePattern(5, 3);
  // min(10/5, 10/3) = 2 is not below 1, so the source comes back as a copy.
  const Image out = scaleImage(src, 10, 10);
  EXPECT_EQ(out.width, 5);
  EXPECT_EQ(out.height, 3);
  EXPECT_EQ(out.rgba, src.rgba);
}

TEST(ScaleImage, SamplesNearestNeighbourByFlooredSourceCoordinates) {
  // s = min(4/10, 3/6) = 0.4: new size 4 x 2, source columns floor(x/0.4) =
  // 0, 2, 5, 7 and rows 0, 2.
  const Image out = scaleImage(coordinatePattern(10, 6), 4, 3);
  ASSERT_EQ(out.width, 4);
  ASSERT_EQ(out.height, 2);
  const int cols[] = {0, 2, 5, 7};
  const int rows[] = {0, 2};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(out.at(x, y), (Rgba{static_cast<std::uint8_t>(cols[x]),
                                    static_cast<std::uint8_t>(rows[y]), 7, 255}))
          << "at " << x << "," << y;
}

TEST(ScaleImage, ClampsTheLastSourceColumnAndRow) {
  // s = 3/7: the last row samples floor(2 * 7/3) = 4, the last column
  // floor(6 * 7/3) = 14, both inside; no read past the edge.
  const Image out = scaleImage(coordinatePattern(15, 7), 7, 3);
  ASSERT_EQ(out.width, 6);
  ASSERT_EQ(out.height, 3);
  // Column 5 samples floor(5 * 7/3) = 11 and row 2 samples floor(2 * 7/3) = 4.
  EXPECT_EQ(out.at(5, 2), (Rgba{11, 4, 7, 255}));
}

TEST(BlendPixel, OpaqueReplacesTransparentKeepsAndHalfCoverageMixes) {
  Image canvas(1, 1);
  canvas.fill({255, 255, 255, 255});
  blendPixel(canvas, 0, 0, {0, 0, 0, 0});
  EXPECT_EQ(canvas.at(0, 0), (Rgba{255, 255, 255, 255}));
  blendPixel(canvas, 0, 0, {51, 51, 51, 255}, 0);
  EXPECT_EQ(canvas.at(0, 0), (Rgba{255, 255, 255, 255}));
  // Source weight 128/255 leaves 127/255 of the white: 255 * 127/255 = 127, and the alphas sum to
  // 1 again.
  blendPixel(canvas, 0, 0, {0, 0, 0, 255}, 128);
  EXPECT_EQ(canvas.at(0, 0), (Rgba{127, 127, 127, 255}));
  blendPixel(canvas, 0, 0, {10, 20, 30, 255});
  EXPECT_EQ(canvas.at(0, 0), (Rgba{10, 20, 30, 255}));
}

TEST(BlendPixel, OverATransparentCanvasKeepsTheSourceColour) {
  Image canvas(1, 1);
  // Dividing by the resulting alpha undoes the source weighting. Without that the colour would
  // darken to about half.
  blendPixel(canvas, 0, 0, {200, 100, 50, 128});
  EXPECT_EQ(canvas.at(0, 0), (Rgba{200, 100, 50, 128}));
}

TEST(CompositeOver, ClipsAtTheCanvasEdges) {
  Image canvas(4, 4);
  canvas.fill({255, 255, 255, 255});
  Image dot(2, 2);
  dot.fill({1, 2, 3, 255});
  // Only the dot's pixel (0, 1) lands, on canvas pixel (3, 0).
  compositeOver(canvas, dot, 3, -1);
  compositeOver(canvas, dot, -5, 0);
  compositeOver(canvas, Image(0, 3), 0, 0);  // a fitted code can be 0 wide
  EXPECT_EQ(canvas.at(3, 0), (Rgba{1, 2, 3, 255}));
  EXPECT_EQ(canvas.at(2, 0), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(canvas.at(3, 1), (Rgba{255, 255, 255, 255}));
}

// Opaque, clear and part-transparent pixels over a canvas of opaque and
// part-transparent ones: compositeOver does what blending each pixel of the
// source on its own does, wherever the source lands, even at offsets that
// would overflow if added to its coordinates.
TEST(CompositeOver, BlendsEveryPixelThatLandsAndNothingElse) {
  Image src(3, 3);
  const Rgba colours[] = {{1, 2, 3, 255}, {9, 9, 9, 0},     {200, 10, 60, 128},
                          {0, 0, 0, 255}, {40, 80, 120, 1}, {255, 255, 255, 254},
                          {7, 7, 7, 255}, {99, 0, 99, 64},  {30, 60, 90, 255}};
  for (int i = 0; i < 9; ++i) src.set(i % 3, i / 3, colours[i]);
  Image canvas(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      canvas.set(x, y,
                 {static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(60 * y), 90,
                  static_cast<std::uint8_t>((x + y) % 2 ? 255 : 100)});
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // Whole and partial overlaps, near misses at an edge, then the extremes of int, where negating
  // kMin or adding to kMax would overflow in int.
  const int offsets[][2] = {{0, 0},    {1, 1},       {3, 2},          {-2, -1},  {-1, 2},
                            {-3, 0},   {5, 0},       {0, 4},          {kMin, 0}, {0, kMin},
                            {kMax, 0}, {kMax, kMax}, {kMin + 1, kMax}};
  for (const auto& [x, y] : offsets) {
    Image want = canvas;
    for (int sy = 0; sy < 3; ++sy)
      for (int sx = 0; sx < 3; ++sx) {
        // Added in 64 bits, as kMax + 1 is undefined in int, and range-checked before narrowing
        // back.
        const std::int64_t at[2] = {std::int64_t{x} + sx, std::int64_t{y} + sy};
        if (at[0] >= 0 && at[0] < 5 && at[1] >= 0 && at[1] < 4)
          blendPixel(want, static_cast<int>(at[0]), static_cast<int>(at[1]), src.at(sx, sy));
      }
    Image got = canvas;
    compositeOver(got, src, x, y);
    // Comparing whole buffers also catches a write outside the overlap.
    EXPECT_EQ(got.rgba, want.rgba) << "at " << x << "," << y;
  }
}

TEST(Image, FillSetsEveryPixel) {
  // fill copies the first row downwards: 7 x 1 has nothing to copy, 1 x 5 copies rows of a single
  // pixel.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{7, 1}, std::pair{1, 5}, std::pair{9, 4}}) {
    Image img(w, h);
    img.fill({4, 3, 2, 1});
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) EXPECT_EQ(img.at(x, y), (Rgba{4, 3, 2, 1})) << w << "x" << h;
  }
  Image none;
  // Must return before indexing: rgba has no first element here.
  none.fill({1, 1, 1, 1});
  EXPECT_TRUE(none.rgba.empty());
}

}  // namespace
}  // namespace brivon::poster
