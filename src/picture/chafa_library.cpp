#include "picture/chafa_library.h"

#include <atomic>

#include "platform/platform.h"

namespace brivon::picture {
namespace {

std::atomic<bool> opened{false};

#ifdef BRIVON_CHAFA_LIBRARY

// The sequences' numbers as this libchafa counts them: its own list, read
// with a macro of ours.
enum Sequence {
#define CHAFA_TERM_SEQ_DEF(name, NAME, ...) kSeq_##NAME,
#include <chafa/chafa-term-seq-def.h>
#undef CHAFA_TERM_SEQ_DEF
};

Result<ChafaLibrary> setUp() {
  constexpr const char* kFailed = "无法加载 libchafa: ";
  Result<platform::Library> library = platform::openLibrary(BRIVON_CHAFA_LIBRARY);
  if (!library.ok()) return wrap(kFailed, library.error());
  opened = true;
  ChafaLibrary lib;
  const Status taken[] = {
      platform::takeFunction(*library, "chafa_calc_canvas_geometry", lib.calcCanvasGeometry),
      platform::takeFunction(*library, "chafa_canvas_config_new", lib.canvasConfigNew),
      platform::takeFunction(*library, "chafa_canvas_config_unref", lib.canvasConfigUnref),
      platform::takeFunction(*library, "chafa_canvas_config_set_geometry",
                             lib.canvasConfigSetGeometry),
      platform::takeFunction(*library, "chafa_canvas_config_set_cell_geometry",
                             lib.canvasConfigSetCellGeometry),
      platform::takeFunction(*library, "chafa_canvas_config_set_canvas_mode",
                             lib.canvasConfigSetCanvasMode),
      platform::takeFunction(*library, "chafa_canvas_config_set_pixel_mode",
                             lib.canvasConfigSetPixelMode),
      platform::takeFunction(*library, "chafa_canvas_new", lib.canvasNew),
      platform::takeFunction(*library, "chafa_canvas_unref", lib.canvasUnref),
      platform::takeFunction(*library, "chafa_canvas_draw_all_pixels", lib.canvasDrawAllPixels),
      platform::takeFunction(*library, "chafa_canvas_print", lib.canvasPrint),
      platform::takeFunction(*library, "chafa_term_db_get_default", lib.termDbGetDefault),
      platform::takeFunction(*library, "chafa_term_db_detect", lib.termDbDetect),
      platform::takeFunction(*library, "chafa_term_info_have_seq", lib.termInfoHaveSeq),
      platform::takeFunction(*library, "chafa_term_info_unref", lib.termInfoUnref),
      // GLib's, found through libchafa, which depends on it.
      platform::takeFunction(*library, "g_string_free", lib.stringFree),
  };
  for (const Status& s : taken) {
    if (!s.ok()) return wrap(kFailed, s.error());
  }
  lib.sequences = {kSeq_BEGIN_SIXELS, kSeq_BEGIN_KITTY_IMMEDIATE_IMAGE_V1, kSeq_BEGIN_ITERM2_IMAGE,
                   kSeq_SET_COLOR_FGBG_DIRECT, kSeq_SET_COLOR_FGBG_256};
  return lib;
}

#else

Result<ChafaLibrary> setUp() { return Error{"无法加载 libchafa: 此版本不支持在终端显示图片"}; }

#endif

}  // namespace

Result<const ChafaLibrary*> chafaLibrary() {
  // A function-local static: initialised once, other threads wait for it.
  static const Result<ChafaLibrary> table = setUp();
  if (!table.ok()) return table.error();
  return &table.value();
}

bool chafaLibraryOpened() { return opened; }

}  // namespace brivon::picture
