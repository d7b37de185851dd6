/*
 * Pure integer arithmetic for the poster: text advances are in 1/64 px, boxes in whole pixels.
 */
#include "poster/layout.h"

#include <algorithm>

namespace brivon::poster {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // Division truncates toward zero, so a remainder with mixed signs needs one less: -32 / 64 gives
  // 0, then -1.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

PosterLayout layoutPoster(Size code, std::optional<Size> logo, int brandWidth) {
  PosterLayout l;
  l.code = {(kPosterWidth - code.width) / 2, kCodeTop, code.width, code.height};
  const int logoBottom = code.height + 150;
  l.brandBaseline = code.height + 148;
  if (!logo) {
    l.brandCentreX = kCentreX;
    return l;
  }
  const int rowLeft = (kPosterWidth - kBrandGap - logo->width - brandWidth) / 2;
  l.logo = Rect{rowLeft, logoBottom - logo->height, logo->width, logo->height};
  l.brandCentreX = rowLeft + logo->width + kBrandGap + brandWidth / 2;
  return l;
}

int centredPenX(int x, std::int64_t advance) {
  return static_cast<int>(floorDiv(std::int64_t{x} * 64 - advance / 2, 64));
}

// Negating twice turns floor into ceiling: 65 gives -floor(-65/64) = 2.
int ceilPixels(std::int64_t advance) { return static_cast<int>(-floorDiv(-advance, 64)); }

int titleSizeGuess(std::int64_t advance) {
  // Also keeps zero out of the divisor below.
  if (advance <= 0) return kTitleSize - 1;
  const std::int64_t fitting = std::int64_t{kTitleSize} * kTitleMaxWidth * 64 / advance;
  // Clamped while still 64-bit, so the narrowing cannot overflow.
  return static_cast<int>(std::clamp<std::int64_t>(fitting + 1, kTitleMinSize, kTitleSize - 1));
}

}  // namespace brivon::poster
