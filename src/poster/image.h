// The raster the poster is composed on, and the two pixel operations it
// needs: nearest-neighbour fitting and "over" compositing.
#pragma once

#include <cstdint>
#include <vector>

namespace brivon::poster {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// 8-bit RGBA with straight (not premultiplied) alpha, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }
  Rgba at(int x, int y) const;
  void set(int x, int y, Rgba c);
  // Replaces every pixel, no compositing.
  void fill(Rgba c);
};

// Fits `src` into maxW x maxH without ever enlarging it: the factor is
// min(maxW/w, maxH/h) in double precision, the new size is truncated and
// each pixel is the source pixel at floor(x/s), floor(y/s) (clamped).
Image scaleImage(const Image& src, int maxW, int maxH);

// Composites `c` over the pixel at (x, y) with its alpha further scaled by
// coverage/255. Points off the canvas are ignored.
void blendPixel(Image& dst, int x, int y, Rgba c, std::uint8_t coverage = 255);

// Composites all of `src` over `dst` with its top-left corner at (x, y),
// clipped to `dst`.
void compositeOver(Image& dst, const Image& src, int x, int y);

}  // namespace brivon::poster
