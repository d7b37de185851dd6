// Reads a half-block drawing of a code (picture/half_blocks.h) back into
// its module grid, as a phone's camera would see it: from the drawing's
// own text or from a terminal screen (tmux capture-pane, which drops the
// colours and the trailing blanks). Header-only: the unit tests and the
// e2e tests both use it.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace brivon::testing {

// Dark modules, row by row; the quiet zone cut away.
struct ReadGrid {
  int width = 0;
  int height = 0;
  std::vector<std::vector<bool>> dark;
};

// The text without its SGR sequences (ESC [ ... m).
inline std::string withoutColours(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      const std::size_t end = text.find('m', i);
      if (end == std::string::npos) break;
      i = end;
      continue;
    }
    plain += text[i];
  }
  return plain;
}

// The cells of one line as pairs (upper, lower); nullopt when the line is
// not part of a drawing (other text, or blank).
inline std::optional<std::vector<std::pair<bool, bool>>> halfBlockCells(const std::string& line) {
  std::vector<std::pair<bool, bool>> cells;
  bool anyDark = false;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ' ') {
      cells.emplace_back(false, false);
      ++i;
      continue;
    }
    const std::string ch = line.substr(i, 3);
    if (ch == "▀") {
      cells.emplace_back(true, false);
    } else if (ch == "▄") {
      cells.emplace_back(false, true);
    } else if (ch == "█") {
      cells.emplace_back(true, true);
    } else {
      return std::nullopt;
    }
    anyDark = true;
    i += 3;
  }
  if (!anyDark) return std::nullopt;
  return cells;
}

// Which drawing of a screen to read.
enum class Drawing { First, Last };

// The first (or last) drawing in `screen`: its consecutive lines of half
// blocks, cropped to the dark modules' bounding box. nullopt when there is
// none.
inline std::optional<ReadGrid> readHalfBlocks(const std::string& screen,
                                              Drawing which = Drawing::First) {
  std::istringstream lines(withoutColours(screen));
  std::vector<std::vector<std::pair<bool, bool>>> rows, run;
  for (std::string line; std::getline(lines, line);) {
    auto cells = halfBlockCells(line);
    if (!cells) {
      if (!run.empty()) rows = std::move(run);
      run.clear();
      if (!rows.empty() && which == Drawing::First) break;
      continue;
    }
    run.push_back(std::move(*cells));
  }
  if (!run.empty()) rows = std::move(run);
  if (rows.empty()) return std::nullopt;
  std::vector<std::vector<bool>> modules;
  std::size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  for (const auto& row : rows) {
    std::vector<bool> upper(columns), lower(columns);
    for (std::size_t x = 0; x < row.size(); ++x) {
      upper[x] = row[x].first;
      lower[x] = row[x].second;
    }
    modules.push_back(upper);
    modules.push_back(lower);
  }
  int left = static_cast<int>(columns), right = -1, top = static_cast<int>(modules.size()),
      bottom = -1;
  for (int y = 0; y < static_cast<int>(modules.size()); ++y) {
    for (int x = 0; x < static_cast<int>(columns); ++x) {
      if (!modules[y][x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ReadGrid grid{right - left + 1, bottom - top + 1, {}};
  for (int y = top; y <= bottom; ++y) {
    grid.dark.emplace_back(modules[y].begin() + left, modules[y].begin() + right + 1);
  }
  return grid;
}

}  // namespace brivon::testing
