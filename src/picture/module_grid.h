// A code image made of square modules (a QR code), read back into its
// grid of dark and light modules, so that it can be drawn one module per
// half character cell instead of as a picture.
#pragma once

#include <optional>
#include <vector>

#include "poster/image.h"

namespace brivon::picture {

// A square grid of modules, row by row; true is dark. Quiet zone excluded.
struct ModuleGrid {
  int size = 0;
  std::vector<bool> dark;  // size * size

  bool at(int x, int y) const { return dark[static_cast<std::size_t>(y) * size + x]; }
  friend bool operator==(const ModuleGrid&, const ModuleGrid&) = default;
};

// The grid of `image` when it is a code of square modules: dark modules
// (composited over white, darker than mid-grey) inside a square bounding
// box whose top-left corner starts a finder pattern seven modules wide,
// which gives the module size; every module a whole square of one shade,
// and hardly a pixel of the box in mid-grey. nullopt for anything else (a
// photograph, a round mini-program code, an anti-aliased or rotated code,
// a grid under 11 or over 177 modules).
std::optional<ModuleGrid> findModules(const poster::Image& image);

}  // namespace brivon::picture
