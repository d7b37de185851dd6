// Pictures drawn in the terminal: a code of square modules with half
// blocks (half_blocks.h), anything else through libchafa, in the terminal's
// own graphics protocol where it has one (kitty, iTerm2, sixel) and in
// Unicode symbols otherwise, fitted to the terminal's size. The drawings
// are texts for standard output, written only when it is a terminal.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/error.h"
#include "platform/platform.h"
#include "poster/image.h"

namespace brivon::picture {

using Environment = std::function<std::optional<std::string>(const char*)>;

// Draws a picture (a poster, a round code) for a terminal of `size`.
using PictureDrawer = std::function<Result<std::string>(
    const poster::Image&, const platform::TerminalSize&, const Environment&)>;

// Through libchafa (chafa_library.h, opened at the first call), fitted into
// the terminal's columns and all rows but two, never enlarged, without
// dithering; the terminal's kind is told by the variables libchafa reads
// (TERM, COLORTERM, TERM_PROGRAM, ...) as `environment` gives them. The
// drawing ends by resetting the attributes and a line break. Fails with
// chafaLibrary()'s message, or "无法绘制图片" when libchafa draws nothing.
Result<std::string> drawWithChafa(const poster::Image& image, const platform::TerminalSize& size,
                                  const Environment& environment);

// A code image's drawing; `tooSmall` (text empty) when it is made of square
// modules but its half-block drawing would not fit the terminal with a row
// to spare, so that only its address can be shown.
struct CodeDrawing {
  std::string text;
  bool tooSmall = false;
};

// A code of square modules (module_grid.h) with half blocks; any other
// image through `drawPicture`, failing as it does.
Result<CodeDrawing> drawCode(const poster::Image& image, const platform::TerminalSize& size,
                             const PictureDrawer& drawPicture, const Environment& environment);

}  // namespace brivon::picture
