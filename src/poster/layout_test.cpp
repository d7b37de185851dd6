#include "poster/layout.h"

#include <gtest/gtest.h>

namespace brivon::poster {
namespace {

TEST(CentredPenX, HalvesTheAdvanceTowardZeroThenFloorsToPixels) {
  struct Case {
    int x;
    std::int64_t advance;
    int want;
  } cases[] = {
      {200, 0, 200},        {200, 64 * 100, 150},
      {200, 6401, 150},      // 6401/2 truncates to 3200: 12800 - 3200 = 9600 -> 150
      {200, 6402, 149},      // 12800 - 3201 = 9599 -> 149
      {200, 1, 200},         // 1/2 truncates to 0
      {200, 64 * 500, -50},  // wider than the canvas: starts off the left edge
      {200, 64 * 401, -1},   // 12800 - 12832 = -32 -> floor(-0.5) = -1, not 0
      {10, -64, 10},         // negative advance halves toward zero: 640 + 32 -> 10
  };
  for (const auto& c : cases)
    EXPECT_EQ(centredPenX(c.x, c.advance), c.want) << c.x << " " << c.advance;
}

TEST(CeilPixels, RoundsUpPartialPixels) {
  EXPECT_EQ(ceilPixels(0), 0);
  EXPECT_EQ(ceilPixels(64), 1);
  EXPECT_EQ(ceilPixels(65), 2);
  EXPECT_EQ(ceilPixels(64 * 63 + 1), 64);
  EXPECT_EQ(ceilPixels(-65), -1);
}

TEST(TitleSizeGuess, ScalesTheSizeToTheRoomThenStaysWithinTheRange) {
  EXPECT_EQ(kTitleMaxWidth, 360);
  struct Case {
    std::int64_t advance;
    int want;
  } cases[] = {
      {64 * 384, 23},  // 16 full-width characters: 22.5 -> 22, plus one
      {64 * 480, 19},  // 20 characters: 18 exactly, plus one
      {64 * 361, 23},  // just too wide: 23.9 -> 23, plus one, capped
      {64 * 960, 14},  // 40 characters: 9 -> 10, raised to the floor
      {64 * 100000, 14}, {0, 23},
  };
  for (const auto& c : cases) EXPECT_EQ(titleSizeGuess(c.advance), c.want) << c.advance;
}

TEST(LayoutPoster, CentresTheLogoGapBrandRowBelowTheCode) {
  // Logo 19 x 22, brand text 64 px: rowLeft = (394 - 19 - 64) / 2 = 155.
  const PosterLayout l = layoutPoster({260, 260}, Size{19, 22}, 64);
  ASSERT_TRUE(l.logo.has_value());
  EXPECT_EQ(*l.logo, (Rect{155, 388, 19, 22}));  // bottom edge at 260 + 150
  EXPECT_EQ(l.brandCentreX, 155 + 19 + 6 + 32);
  EXPECT_EQ(l.brandBaseline, 408);
}

TEST(LayoutPoster, TruncatesOddHalves) {
  // (394 - 19 - 63) / 2 = 156; centre 156 + 25 + 31.
  const PosterLayout l = layoutPoster({259, 259}, Size{19, 22}, 63);
  EXPECT_EQ(l.logo->x, 156);
  EXPECT_EQ(l.logo->y, 259 + 150 - 22);
  EXPECT_EQ(l.brandCentreX, 212);
  EXPECT_EQ(l.code, (Rect{70, 110, 259, 259}));
}

TEST(LayoutPoster, BrandRowFollowsAShortCode) {
  const PosterLayout l = layoutPoster({260, 130}, Size{19, 22}, 64);
  EXPECT_EQ(l.brandBaseline, 278);
  EXPECT_EQ(l.logo->y + l.logo->height, 280);
}

TEST(LayoutPoster, WithoutALogoTheBrandIsCentredOnThePoster) {
  const PosterLayout l = layoutPoster({260, 260}, std::nullopt, 64);
  EXPECT_FALSE(l.logo.has_value());
  EXPECT_EQ(l.brandCentreX, 200);
  EXPECT_EQ(l.brandBaseline, 408);
}

}  // namespace
}  // namespace brivon::poster
