// PNG and JPEG through libpng and libjpeg-turbo. Pixel values are taken as
// stored: no gamma or colour-profile correction is applied.
#pragma once

#include <span>
#include <string>

#include "base/error.h"
#include "poster/image.h"

namespace brivon::poster {

// Any PNG colour type and bit depth, expanded to 8-bit RGBA.
Result<Image> decodePng(std::span<const unsigned char> bytes);

// Baseline or progressive JPEG, grey, YCbCr or (Adobe) CMYK, as opaque RGBA.
Result<Image> decodeJpeg(std::span<const unsigned char> bytes);

// An 8-bit RGBA PNG, not interlaced, its rows unfiltered (filter type 0)
// and deflated at zlib's level 3 (memory level 4).
Result<std::string> encodePng(const Image& img);

inline std::span<const unsigned char> asBytes(const std::string& s) {
  return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

}  // namespace brivon::poster
