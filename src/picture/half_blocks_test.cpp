#include "picture/half_blocks.h"

#include <gtest/gtest.h>

#include "picture/module_grid.h"
#include "support/code_images.h"
#include "support/half_block_reader.h"

namespace brivon::picture {
namespace {

void expectSameModules(const testing::ReadGrid& read, const ModuleGrid& grid,
                       const std::string& what) {
  ASSERT_EQ(read.width, grid.size) << what;
  ASSERT_EQ(read.height, grid.size) << what;
  for (int y = 0; y < grid.size; ++y) {
    for (int x = 0; x < grid.size; ++x) {
      ASSERT_EQ(read.dark[y][x], grid.at(x, y)) << what << " at " << x << "," << y;
    }
  }
}

TEST(HalfBlocks, DrawingReadsBackAsTheGridWithAQuietZone) {
  for (int size : {21, 22, 33, 57}) {
    const ModuleGrid grid = testing::sampleGrid(size, static_cast<unsigned>(size));
    const std::string drawing = drawHalfBlocks(grid);
    const auto read = testing::readHalfBlocks(drawing);
    ASSERT_TRUE(read) << size;
    expectSameModules(*read, grid, "size " + std::to_string(size));

    // Lines of two-space indent, black on white, attributes reset at the
    // end; the first two lines (four module rows) and the first four cells
    // of every line light.
    const CellSize cells = halfBlockSize(grid);
    EXPECT_EQ(cells.columns, size + 2 * kQuietZone + 2);
    EXPECT_EQ(cells.rows, (size + 2 * kQuietZone + 1) / 2);
    std::istringstream lines(drawing);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      ASSERT_EQ(line.rfind("  \x1b[38;5;16;48;5;231m", 0), 0u) << line;
      ASSERT_GE(line.size(), 4u);
      EXPECT_EQ(line.substr(line.size() - 4), "\x1b[0m");
      const std::string cellsText = testing::withoutColours(line).substr(2);
      EXPECT_EQ(cellsText.substr(0, kQuietZone), std::string(kQuietZone, ' '));
      if (count < kQuietZone / 2) {
        EXPECT_EQ(cellsText, std::string(size + 2 * kQuietZone, ' '));
      }
    }
    EXPECT_EQ(count, cells.rows);
  }
}

TEST(ModuleGrid, FoundAtEveryModuleSizeAndMargin) {
  const ModuleGrid grid = testing::sampleGrid(29, 7);
  struct Case {
    int scale;
    int margin;
    poster::Rgba ink;
  } cases[] = {
      {1, 0, {0, 0, 0, 255}},
      {1, 4, {0, 0, 0, 255}},
      {3, 2, {0, 0, 0, 255}},
      {8, 4, {0, 0, 0, 255}},
      {10, 1, {40, 40, 40, 255}},
      {4, 4, {0, 0, 0, 200}},  // translucent ink over white is still dark
  };
  for (const Case& c : cases) {
    const auto found = findModules(testing::gridImage(grid, c.scale, c.margin, c.ink));
    ASSERT_TRUE(found) << c.scale << "/" << c.margin;
    EXPECT_EQ(*found, grid) << c.scale << "/" << c.margin;
  }
  // Shrunk by nearest neighbour to a size that is no whole number of
  // pixels a module: modules of 5 and 6 pixels.
  const auto shrunk = findModules(poster::scaleImage(testing::gridImage(grid, 8, 4), 250, 250));
  ASSERT_TRUE(shrunk);
  EXPECT_EQ(*shrunk, grid);
}

TEST(ModuleGrid, PicturesAreNotCodes) {
  // A grey ramp (mid-tones everywhere).
  poster::Image ramp(200, 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const auto v = static_cast<std::uint8_t>(x + y < 255 ? x + y : 255);
      ramp.set(x, y, {v, v, v, 255});
    }
  }
  // A dark disc, like a round mini-program code.
  poster::Image disc(120, 120);
  disc.fill({255, 255, 255, 255});
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 120; ++x) {
      if ((x - 60) * (x - 60) + (y - 60) * (y - 60) < 50 * 50) disc.set(x, y, {0, 0, 0, 255});
    }
  }
  poster::Image white(50, 50);
  white.fill({255, 255, 255, 255});
  // A code with one module split in two shades.
  const ModuleGrid grid = testing::sampleGrid(25, 3);
  poster::Image broken = testing::gridImage(grid, 6, 4);
  for (int x = 0; x < 6; ++x) broken.set((12 + 4) * 6 + x, (12 + 4) * 6 + 3, {0, 0, 0, 255});
  for (int x = 0; x < 6; ++x) broken.set((12 + 4) * 6 + x, (12 + 4) * 6 + 2, {255, 255, 255, 255});

  struct Case {
    const char* name;
    poster::Image image;
  } cases[] = {
      {"ramp", ramp},           {"disc", disc},
      {"white", white},         {"empty", {}},
      {"split module", broken}, {"too small", testing::gridImage(testing::sampleGrid(9, 1), 4, 4)}};
  for (const Case& c : cases) EXPECT_EQ(findModules(c.image), std::nullopt) << c.name;
}

}  // namespace
}  // namespace brivon::picture
