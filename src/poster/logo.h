// The brand mark shown beside the brand name on the poster.
#pragma once

#include <span>

namespace brivon::poster {

// A PNG file: 95 x 107 pixels, 8-bit RGB without alpha, not interlaced.
extern const std::span<const unsigned char> logoBytes;

}  // namespace brivon::poster
