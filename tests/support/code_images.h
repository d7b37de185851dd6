// Code images made of square modules for the picture tests: a grid with
// a QR code's three finder patterns and random modules elsewhere, and its
// image at any module size.
#pragma once

#include <cstdlib>
#include <random>

#include "picture/module_grid.h"
#include "poster/image.h"

namespace brivon::testing {

// A grid of `size` modules with the three finder patterns of a QR code
// and random modules elsewhere.
inline picture::ModuleGrid sampleGrid(int size, unsigned seed) {
  picture::ModuleGrid grid{size, std::vector<bool>(static_cast<std::size_t>(size) * size)};
  std::mt19937 random(seed);
  for (auto&& module : grid.dark) module = (random() & 1) != 0;
  const auto finder = [&grid](int left, int top) {
    for (int y = -1; y <= 7; ++y) {
      for (int x = -1; x <= 7; ++x) {
        const int gx = left + x, gy = top + y;
        if (gx < 0 || gy < 0 || gx >= grid.size || gy >= grid.size) continue;
        const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
        grid.dark[static_cast<std::size_t>(gy) * grid.size + gx] = ring != 2 && ring != 4;
      }
    }
  };
  finder(0, 0);
  finder(size - 7, 0);
  finder(0, size - 7);
  return grid;
}

// The grid as an image: `scale` pixels a module, `margin` light modules
// around it, dark in `ink`.
inline poster::Image gridImage(const picture::ModuleGrid& grid, int scale, int margin,
                               poster::Rgba ink = {0, 0, 0, 255}) {
  const int side = (grid.size + 2 * margin) * scale;
  poster::Image image(side, side);
  image.fill({255, 255, 255, 255});
  for (int y = 0; y < grid.size; ++y) {
    for (int x = 0; x < grid.size; ++x) {
      if (!grid.at(x, y)) continue;
      for (int py = 0; py < scale; ++py) {
        for (int px = 0; px < scale; ++px) {
          image.set((x + margin) * scale + px, (y + margin) * scale + py, ink);
        }
      }
    }
  }
  return image;
}

}  // namespace brivon::testing
