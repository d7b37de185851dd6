#include "poster/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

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
  if (empty()) return;
  // The first row pixel by pixel, the others copied from it.
  const std::uint8_t pixel[4] = {c.r, c.g, c.b, c.a};
  const std::size_t row = std::size_t{4} * width;
  for (std::size_t i = 0; i < row; i += 4) std::memcpy(&rgba[i], pixel, 4);
  for (std::size_t at = row; at < rgba.size(); at += row) std::memcpy(&rgba[at], rgba.data(), row);
}

Image scaleImage(const Image& src, int maxW, int maxH) {
  if (src.empty()) return src;
  const double s =
      std::min(static_cast<double>(maxW) / src.width, static_cast<double>(maxH) / src.height);
  if (s >= 1) return src;

  Image out(static_cast<int>(src.width * s), static_cast<int>(src.height * s));
  // A very thin image can lose one side entirely: nothing to sample then.
  if (out.empty()) return out;
  // Every row samples the same source columns: worked out once.
  std::vector<std::size_t> columns(static_cast<std::size_t>(out.width));
  for (int x = 0; x < out.width; ++x)
    columns[x] = offset(src, std::min(static_cast<int>(std::floor(x / s)), src.width - 1), 0);
  for (int y = 0; y < out.height; ++y) {
    const int sy = std::min(static_cast<int>(std::floor(y / s)), src.height - 1);
    const std::uint8_t* from = &src.rgba[offset(src, 0, sy)];
    std::uint8_t* to = &out.rgba[offset(out, 0, y)];
    for (int x = 0; x < out.width; ++x) std::memcpy(to + std::size_t{4} * x, from + columns[x], 4);
  }
  return out;
}

void blendPixel(Image& dst, int x, int y, Rgba c, std::uint8_t coverage) {
  if (x < 0 || y < 0 || x >= dst.width || y >= dst.height) return;
  // Nothing of c, or all of it: no arithmetic needed.
  if (c.a == 0 || coverage == 0) return;
  if (c.a == 255 && coverage == 255) {
    dst.set(x, y, c);
    return;
  }
  const double sa = c.a / 255.0 * (coverage / 255.0);  // strictly between 0 and 1
  const Rgba d = dst.at(x, y);
  const double da = d.a / 255.0 * (1 - sa);
  const double oa = sa + da;
  auto channel = [&](std::uint8_t s, std::uint8_t t) { return toByte((s * sa + t * da) / oa); };
  dst.set(x, y, {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), toByte(oa * 255)});
}

void compositeOver(Image& dst, const Image& src, int x, int y) {
  // Only the part of `src` that lands on `dst` is visited (worked out
  // wide, so that no offset overflows).
  const auto clip = [](std::int64_t at, int size, int room) {
    return std::pair<int, int>(static_cast<int>(std::clamp<std::int64_t>(-at, 0, size)),
                               static_cast<int>(std::clamp<std::int64_t>(room - at, 0, size)));
  };
  const auto [left, right] = clip(x, src.width, dst.width);
  const auto [top, bottom] = clip(y, src.height, dst.height);
  if (left >= right || top >= bottom) return;
  for (int sy = top; sy < bottom; ++sy) {
    const std::uint8_t* from = &src.rgba[offset(src, 0, sy)];
    std::uint8_t* to = &dst.rgba[offset(dst, 0, y + sy)];
    for (int sx = left; sx < right; ++sx) {
      const std::uint8_t* p = from + std::size_t{4} * sx;
      if (p[3] == 255) {
        // Opaque: the source pixel as it is, as blendPixel would set it.
        std::memcpy(to + std::size_t{4} * (x + sx), p, 4);
      } else {
        blendPixel(dst, x + sx, y + sy, {p[0], p[1], p[2], p[3]});
      }
    }
  }
}

}  // namespace brivon::poster
