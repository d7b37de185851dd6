// Drawing a module grid (module_grid.h) with half blocks: each character
// cell holds two modules, one above the other, so that a code keeps its
// square modules in a terminal whose cells are about twice as high as
// wide. Black on white whatever the terminal's colours, no dithering, with
// a quiet zone around it for the phone's camera.
#pragma once

#include <string>

#include "picture/module_grid.h"

namespace brivon::picture {

// Modules of light margin around the code on every side.
inline constexpr int kQuietZone = 4;

// The drawing's size in character cells, its two-space indent included.
struct CellSize {
  int columns = 0;
  int rows = 0;
};
CellSize halfBlockSize(const ModuleGrid& grid);

// The drawing, one line per two module rows: "  " then, black on white
// (SGR 38;5;16 and 48;5;231), one cell per module column: " " for two
// light modules, "▀" dark above, "▄" dark below, "█" both dark; each line
// ends by resetting the attributes ("\x1b[0m") and a line break, so the
// terminal's colours are left as they were. The last line's lower half is
// quiet zone when the bordered grid has an odd number of rows.
std::string drawHalfBlocks(const ModuleGrid& grid);

}  // namespace brivon::picture
