/*
 * Turns a module grid into text, two module rows per line, with the quiet zone added on the fly by
 * darkWithBorder(). halfBlockSize() repeats the same arithmetic, so the two must change together.
 */
#include "picture/half_blocks.h"

namespace brivon::picture {

namespace {

constexpr const char* kIndent = "  ";
constexpr const char* kBlackOnWhite = "\x1b[38;5;16;48;5;231m";
constexpr const char* kReset = "\x1b[0m";

// The module at (x, y) of the grid with its quiet zone; outside it light.
bool darkWithBorder(const ModuleGrid& grid, int x, int y) {
  x -= kQuietZone;
  y -= kQuietZone;
  if (x < 0 || y < 0 || x >= grid.size || y >= grid.size) return false;
  return grid.at(x, y);
}

}  // namespace

CellSize halfBlockSize(const ModuleGrid& grid) {
  const int side = grid.size + 2 * kQuietZone;
  // For a grid of 21, side is 29: 31 columns and 15 rows.
  return {side + 2, (side + 1) / 2};
}

std::string drawHalfBlocks(const ModuleGrid& grid) {
  const int side = grid.size + 2 * kQuietZone;
  std::string drawing;
  for (int y = 0; y < side; y += 2) {
    drawing += kIndent;
    drawing += kBlackOnWhite;
    for (int x = 0; x < side; ++x) {
      const bool upper = darkWithBorder(grid, x, y);
      // With an odd side, the last y + 1 lies past the border and reads as light.
      const bool lower = darkWithBorder(grid, x, y + 1);
      drawing += upper ? (lower ? "█" : "▀") : (lower ? "▄" : " ");
    }
    drawing += kReset;
    drawing += "\n";
  }
  return drawing;
}

}  // namespace brivon::picture
