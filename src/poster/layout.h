// The poster's fixed design and the arithmetic that places its parts, kept
// free of pixels and fonts so that every position can be checked directly.
#pragma once

#include <cstdint>
#include <optional>

#include "poster/image.h"

namespace brivon::poster {

inline constexpr int kPosterWidth = 400;
inline constexpr int kPosterHeight = 560;
inline constexpr int kCentreX = kPosterWidth / 2;

inline constexpr int kTitleBaseline = 60;
inline constexpr int kTitleSize = 24;
inline constexpr Rgba kTitleColour{51, 51, 51, 255};
// The title keeps kTitleMargin clear at either edge. One too wide for that
// at kTitleSize is drawn smaller, down to kTitleMinSize, and cut after as
// many characters as fit with kEllipsis when even that is too wide.
inline constexpr int kTitleMargin = 20;
inline constexpr int kTitleMaxWidth = kPosterWidth - 2 * kTitleMargin;
inline constexpr int kTitleMinSize = 14;
inline constexpr const char* kEllipsis = "…";

inline constexpr int kCodeBox = 260;
inline constexpr int kCodeTop = 110;

inline constexpr int kLogoBox = 22;
inline constexpr int kBrandGap = 6;
inline constexpr int kBrandSize = 18;
inline constexpr Rgba kBrandColour{136, 136, 136, 255};
inline constexpr const char* kBrandText = "Drevako";

inline constexpr int kHintBaseline = 530;
inline constexpr int kHintSize = 12;
inline constexpr Rgba kHintColour{187, 187, 187, 255};
inline constexpr const char* kHintText = "长按识别小程序码参与活动";

inline constexpr Rgba kBackground{255, 255, 255, 255};

struct Size {
  int width = 0;
  int height = 0;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct PosterLayout {
  Rect code;                 // the fitted code image
  std::optional<Rect> logo;  // absent when the logo could not be decoded
  int brandCentreX = 0;      // the brand text is centred on this x
  int brandBaseline = 0;
};

// `code` and `logo` are the sizes after fitting; `brandWidth` is the brand
// text's advance rounded up to whole pixels. With a logo, [logo, gap, brand]
// is centred as one row whose logo bottom lies 40 px below the code image.
PosterLayout layoutPoster(Size code, std::optional<Size> logo, int brandWidth);

// Pen start for text of `advance` (1/64 px) centred on x:
// floor((x*64 - advance/2) / 64), the halving truncating toward zero.
int centredPenX(int x, std::int64_t advance);

// An advance in 1/64 px rounded up to whole pixels.
int ceilPixels(std::int64_t advance);

// The first smaller size to try for a title whose advance at kTitleSize is
// `advance` (1/64 px, wider than kTitleMaxWidth): the size at which it would
// just fit if advances grew in step with the size, plus one for the
// rounding of hinted advances, kept within [kTitleMinSize, kTitleSize - 1].
int titleSizeGuess(std::int64_t advance);

}  // namespace brivon::poster
