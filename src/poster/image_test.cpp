#include "poster/image.h"

#include <gtest/gtest.h>

#include "poster/layout.h"

namespace brivon::poster {
namespace {

// Every pixel distinct, so a sampled pixel tells where it came from.
Image coordinatePattern(int w, int h) {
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

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.srcW << "x" << c.srcH; }

class CodeFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(CodeFitting, FitsIntoTheCodeBoxAndCentres) {
  const FitCase c = GetParam();
  const Image fitted = scaleImage(Image(c.srcW, c.srcH), kCodeBox, kCodeBox);
  EXPECT_EQ(fitted.width, c.wantW);
  EXPECT_EQ(fitted.height, c.wantH);
  EXPECT_EQ(fitted.rgba.size(), static_cast<std::size_t>(c.wantW) * c.wantH * 4);
  const PosterLayout l = layoutPoster({fitted.width, fitted.height}, std::nullopt, 0);
  EXPECT_EQ(l.code, (Rect{c.wantX, 110, c.wantW, c.wantH}));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CodeFitting,
    ::testing::Values(FitCase{430, 430, 260, 260, 70}, FitCase{280, 280, 260, 260, 70},
                      FitCase{258, 258, 258, 258, 71}, FitCase{260, 260, 260, 260, 70},
                      FitCase{520, 260, 260, 130, 70}, FitCase{260, 520, 130, 260, 135},
                      // 4105 * (260/4105) lands just below 260.
                      FitCase{4105, 4105, 259, 259, 70}));

TEST(ScaleImage, NeverEnlargesAndReturnsTheSourceUnchanged) {
  const Image src = coordinatePattern(5, 3);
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
  EXPECT_EQ(out.at(5, 2), (Rgba{11, 4, 7, 255}));
}

TEST(BlendPixel, OpaqueReplacesTransparentKeepsAndHalfCoverageMixes) {
  Image canvas(1, 1);
  canvas.fill({255, 255, 255, 255});
  blendPixel(canvas, 0, 0, {0, 0, 0, 0});
  EXPECT_EQ(canvas.at(0, 0), (Rgba{255, 255, 255, 255}));
  blendPixel(canvas, 0, 0, {51, 51, 51, 255}, 0);
  EXPECT_EQ(canvas.at(0, 0), (Rgba{255, 255, 255, 255}));
  blendPixel(canvas, 0, 0, {0, 0, 0, 255}, 128);
  EXPECT_EQ(canvas.at(0, 0), (Rgba{127, 127, 127, 255}));
  blendPixel(canvas, 0, 0, {10, 20, 30, 255});
  EXPECT_EQ(canvas.at(0, 0), (Rgba{10, 20, 30, 255}));
}

TEST(BlendPixel, OverATransparentCanvasKeepsTheSourceColour) {
  Image canvas(1, 1);
  blendPixel(canvas, 0, 0, {200, 100, 50, 128});
  EXPECT_EQ(canvas.at(0, 0), (Rgba{200, 100, 50, 128}));
}

TEST(CompositeOver, ClipsAtTheCanvasEdges) {
  Image canvas(4, 4);
  canvas.fill({255, 255, 255, 255});
  Image dot(2, 2);
  dot.fill({1, 2, 3, 255});
  compositeOver(canvas, dot, 3, -1);
  compositeOver(canvas, dot, -5, 0);
  EXPECT_EQ(canvas.at(3, 0), (Rgba{1, 2, 3, 255}));
  EXPECT_EQ(canvas.at(2, 0), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(canvas.at(3, 1), (Rgba{255, 255, 255, 255}));
}

}  // namespace
}  // namespace brivon::poster
