#include "picture/module_grid.h"

#include <cmath>
#include <cstdint>

namespace brivon::picture {

namespace {

constexpr int kFinderModules = 7;
constexpr int kSmallestGrid = 11;  // a Micro QR code
constexpr int kLargestGrid = 177;  // QR version 40

// The pixel's grey level composited over white, 0 (black) to 255.
int greyOverWhite(const poster::Image& image, int x, int y) {
  const poster::Rgba c = image.at(x, y);
  const int grey = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
  return (grey * c.a + 255 * (255 - c.a)) / 255;
}

bool isDark(const poster::Image& image, int x, int y) { return greyOverWhite(image, x, y) < 128; }

}  // namespace

std::optional<ModuleGrid> findModules(const poster::Image& image) {
  if (image.empty()) return std::nullopt;
  int left = image.width, top = image.height, right = -1, bottom = -1;
  std::int64_t midTones = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int grey = greyOverWhite(image, x, y);
      if (grey > 64 && grey < 192) ++midTones;
      if (grey >= 128) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  const int width = right - left + 1, height = bottom - top + 1;
  // Scaled without smoothing, a code has no mid-tones; a picture has many.
  if (midTones * 100 > std::int64_t{width} * height) return std::nullopt;

  // The finder pattern's top edge: a dark run seven modules long.
  int run = 0;
  while (left + run <= right && isDark(image, left + run, top)) ++run;
  const double guess = static_cast<double>(run) / kFinderModules;
  if (guess < 1) return std::nullopt;
  const int size = static_cast<int>(std::lround(width / guess));
  if (size < kSmallestGrid || size > kLargestGrid) return std::nullopt;
  const double module = static_cast<double>(width) / size;
  if (std::abs(height - width) > module / 2) return std::nullopt;
  if (std::abs(run - kFinderModules * module) > module / 2) return std::nullopt;

  ModuleGrid grid{size, std::vector<bool>(static_cast<std::size_t>(size) * size)};
  for (int my = 0; my < size; ++my) {
    for (int mx = 0; mx < size; ++mx) {
      // The module's inner half (its edges may round either way) must be
      // of one shade.
      const int x0 = left + static_cast<int>(std::floor((mx + 0.25) * module));
      const int x1 = left + static_cast<int>(std::ceil((mx + 0.75) * module)) - 1;
      const int y0 = top + static_cast<int>(std::floor((my + 0.25) * module));
      const int y1 = top + static_cast<int>(std::ceil((my + 0.75) * module)) - 1;
      const int cx = left + static_cast<int>((mx + 0.5) * module);
      const int cy = top + static_cast<int>((my + 0.5) * module);
      const bool dark = isDark(image, cx, cy);
      for (int y = y0; y <= std::max(y0, y1); ++y) {
        for (int x = x0; x <= std::max(x0, x1); ++x) {
          if (isDark(image, x, y) != dark) return std::nullopt;
        }
      }
      grid.dark[static_cast<std::size_t>(my) * size + mx] = dark;
    }
  }
  return grid;
}

}  // namespace brivon::picture
