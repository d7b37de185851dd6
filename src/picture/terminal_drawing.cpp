/*
 * Turns an image into terminal text by one of two routes. drawCode() first tries findModules(): a
 * grid becomes half blocks or is reported as too small, and anything else goes to the drawer
 * passed in. drawWithChafa(), which has a drawer's signature, detects the terminal, picks pixel
 * and colour modes, fits the size, then configures, draws and prints a canvas.
 */
#include "picture/terminal_drawing.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "picture/chafa_library.h"
#include "picture/half_blocks.h"
#include "picture/module_grid.h"

namespace brivon::picture {

namespace {

// What libchafa's terminal detection looks at.
constexpr const char* kTerminalVariables[] = {
    "TERM",
    "COLORTERM",
    "TERM_PROGRAM",
    "TERM_PROGRAM_VERSION",
    "VTE_VERSION",
    "KITTY_WINDOW_ID",
    "KONSOLE_VERSION",
    "WT_SESSION",
    "MLTERM",
    "LC_TERMINAL",
    "TMUX",
    "WEZTERM_EXECUTABLE",
    "ALACRITTY_SOCKET",
    "ALACRITTY_LOG",
};

// Cells of a terminal that does not say its size in pixels.
constexpr int kCellWidth = 10;
// With the width above this gives a font ratio of 0.5.
constexpr int kCellHeight = 20;

}  // namespace

Result<std::string> drawWithChafa(const poster::Image& image, const platform::TerminalSize& size,
                                  const Environment& environment) {
  Result<const ChafaLibrary*> loaded = chafaLibrary();
  if (!loaded.ok()) return loaded.error();
  const ChafaLibrary& chafa = **loaded;
  // Two rows are held back below, so three are needed to leave one for the picture.
  if (image.empty() || size.columns < 1 || size.rows < 3) return Error{"无法绘制图片"};

  std::vector<std::string> variables;
  for (const char* name : kTerminalVariables) {
    if (auto value = environment(name)) variables.push_back(std::string(name) + "=" + *value);
  }
  std::vector<char*> envp;
  // Pointers are taken only once the vector is complete; a later push_back could move the strings
  // and leave them dangling.
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  const std::unique_ptr<ChafaTermInfo, void (*)(ChafaTermInfo*)> term{
      chafa.termDbDetect(chafa.termDbGetDefault(), envp.data()), chafa.termInfoUnref};
  if (!term) return Error{"无法绘制图片"};
  const ChafaSequences& seq = chafa.sequences;
  // The first supported protocol wins, in the order kitty, iTerm2, sixel; symbols remain when none
  // is.
  int pixelMode = kChafaPixelModeSymbols;
  if (chafa.termInfoHaveSeq(term.get(), seq.beginKittyImage)) {
    pixelMode = kChafaPixelModeKitty;
  } else if (chafa.termInfoHaveSeq(term.get(), seq.beginIterm2Image)) {
    pixelMode = kChafaPixelModeIterm2;
  } else if (chafa.termInfoHaveSeq(term.get(), seq.beginSixels)) {
    pixelMode = kChafaPixelModeSixels;
  }
  const int canvasMode =
      chafa.termInfoHaveSeq(term.get(), seq.colorDirect) ? kChafaCanvasModeTruecolor
      : chafa.termInfoHaveSeq(term.get(), seq.color256)  ? kChafaCanvasModeIndexed256
                                                         : kChafaCanvasModeIndexed16;

  const bool pixelsKnown = size.pixelWidth > 0 && size.pixelHeight > 0;
  // 1000 pixels over 100 columns give 10 per cell; the floor of 1 keeps the ratio below from
  // dividing by zero.
  const int cellWidth = pixelsKnown ? std::max(1, size.pixelWidth / size.columns) : kCellWidth;
  const int cellHeight = pixelsKnown ? std::max(1, size.pixelHeight / size.rows) : kCellHeight;
  int width = size.columns;
  int height = size.rows - 2;
  // Width and height go in as limits and come out as the fitted size. With 10 by 20 cells, a 400
  // by 400 image in an 80 by 24 terminal goes in with 80 by 22 and comes out as 44 by 22.
  chafa.calcCanvasGeometry(image.width, image.height, &width, &height,
                           static_cast<float>(cellWidth) / static_cast<float>(cellHeight), 0, 0);
  if (width < 1 || height < 1) return Error{"无法绘制图片"};

  const std::unique_ptr<ChafaCanvasConfig, void (*)(ChafaCanvasConfig*)> config{
      chafa.canvasConfigNew(), chafa.canvasConfigUnref};
  if (!config) return Error{"无法绘制图片"};
  chafa.canvasConfigSetGeometry(config.get(), width, height);
  chafa.canvasConfigSetCellGeometry(config.get(), cellWidth, cellHeight);
  chafa.canvasConfigSetCanvasMode(config.get(), canvasMode);
  chafa.canvasConfigSetPixelMode(config.get(), pixelMode);
  const std::unique_ptr<ChafaCanvas, void (*)(ChafaCanvas*)> canvas{chafa.canvasNew(config.get()),
                                                                    chafa.canvasUnref};
  if (!canvas) return Error{"无法绘制图片"};
  // The row stride is in bytes: four per RGBA pixel, with no padding between rows.
  chafa.canvasDrawAllPixels(canvas.get(), kChafaPixelRgba8Unassociated, image.rgba.data(),
                            image.width, image.height, image.width * 4);
  GString* printed = chafa.canvasPrint(canvas.get(), term.get());
  if (printed == nullptr) return Error{"无法绘制图片"};
  std::string drawing(printed->str, printed->len);
  // The text is copied out first, because the 1 makes GLib free the characters along with the
  // GString.
  chafa.stringFree(printed, 1);
  if (drawing.empty()) return Error{"无法绘制图片"};
  return drawing + "\x1b[0m\n";
}

Result<CodeDrawing> drawCode(const poster::Image& image, const platform::TerminalSize& size,
                             const PictureDrawer& drawPicture, const Environment& environment) {
  if (const std::optional<ModuleGrid> grid = findModules(image)) {
    const CellSize cells = halfBlockSize(*grid);
    // A grid of 21 needs 31 columns and 15 + 1 rows. Too small is a successful result, and the
    // picture drawer is not tried instead.
    if (cells.columns > size.columns || cells.rows + 1 > size.rows) return CodeDrawing{"", true};
    return CodeDrawing{drawHalfBlocks(*grid), false};
  }
  Result<std::string> drawn = drawPicture(image, size, environment);
  if (!drawn.ok()) return drawn.error();
  return CodeDrawing{std::move(*drawn), false};
}

}  // namespace brivon::picture
