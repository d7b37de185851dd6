#include "poster/image.h"

#include <algorithm>
#include <cmath>

namespace brivon::poster {

namespace {

std::size_t offset(const Image& img, int x, int y) {
  return (static_cast<std::size_t>(y) * img.width + x) * 4;
}

std::uint8_t toByte(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

Rgba Image::at(int x, int y) const {
  const std::uint8_t* p = &rgba[offset(*this, x, y)];
  return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba c) {
  std::uint8_t* p = &rgba[offset(*this, x, y)];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::fill(Rgba c) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) set(x, y, c);
}

Image scaleImage(const Image& src, int maxW, int maxH) {
  if (src.empty()) return src;
  const double s =
      std::min(static_cast<double>(maxW) / src.width, static_cast<double>(maxH) / src.height);
  if (s >= 1) return src;

  Image out(static_cast<int>(src.width * s), static_cast<int>(src.height * s));
  for (int y = 0; y < out.height; ++y) {
    const int sy = std::min(static_cast<int>(std::floor(y / s)), src.height - 1);
    for (int x = 0; x < out.width; ++x) {
      const int sx = std::min(static_cast<int>(std::floor(x / s)), src.width - 1);
      out.set(x, y, src.at(sx, sy));
    }
  }
  return out;
}

void blendPixel(Image& dst, int x, int y, Rgba c, std::uint8_t coverage) {
  if (x < 0 || y < 0 || x >= dst.width || y >= dst.height) return;
  const double sa = c.a / 255.0 * (coverage / 255.0);
  if (sa <= 0) return;
  if (sa >= 1) {
    dst.set(x, y, c);
    return;
  }
  const Rgba d = dst.at(x, y);
  const double da = d.a / 255.0 * (1 - sa);
  const double oa = sa + da;
  auto channel = [&](std::uint8_t s, std::uint8_t t) { return toByte((s * sa + t * da) / oa); };
  dst.set(x, y, {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), toByte(oa * 255)});
}

void compositeOver(Image& dst, const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx) blendPixel(dst, x + sx, y + sy, src.at(sx, sy));
}

}  // namespace brivon::poster
