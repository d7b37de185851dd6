/*
 * Fills the table of libchafa functions at run time and hands out one shared, read-only table.
 * chafaLibrary() runs setUp() through a static local; setUp() looks each function up by name into
 * its slot, then adds the sequence numbers, which are fixed when brivon is compiled.
 * BRIVON_CHAFA_LIBRARY chooses between two setUp() bodies, and without it the result is an error.
 */
#include "picture/chafa_library.h"

#include "platform/library_table.h"

namespace brivon::picture {
namespace {

#ifdef BRIVON_CHAFA_LIBRARY

// The sequences' numbers as this libchafa counts them: its own list, read
// with a macro of ours.
enum Sequence {
// The included list invokes this macro for its sequences in order, so the enumerators count up
// from 0 as the list does.
#define CHAFA_TERM_SEQ_DEF(name, NAME, ...) kSeq_##NAME,
#include <chafa/chafa-term-seq-def.h>
#undef CHAFA_TERM_SEQ_DEF
};

Result<ChafaLibrary> setUp() {
  Result<ChafaLibrary> loaded = platform::loadTable<ChafaLibrary>(
      BRIVON_CHAFA_LIBRARY, "libchafa", [](platform::FunctionTaker& taker, ChafaLibrary& lib) {
        taker.take("chafa_calc_canvas_geometry", lib.calcCanvasGeometry);
        taker.take("chafa_canvas_config_new", lib.canvasConfigNew);
        taker.take("chafa_canvas_config_unref", lib.canvasConfigUnref);
        taker.take("chafa_canvas_config_set_geometry", lib.canvasConfigSetGeometry);
        taker.take("chafa_canvas_config_set_cell_geometry", lib.canvasConfigSetCellGeometry);
        taker.take("chafa_canvas_config_set_canvas_mode", lib.canvasConfigSetCanvasMode);
        taker.take("chafa_canvas_config_set_pixel_mode", lib.canvasConfigSetPixelMode);
        taker.take("chafa_canvas_new", lib.canvasNew);
        taker.take("chafa_canvas_unref", lib.canvasUnref);
        taker.take("chafa_canvas_draw_all_pixels", lib.canvasDrawAllPixels);
        taker.take("chafa_canvas_print", lib.canvasPrint);
        taker.take("chafa_term_db_get_default", lib.termDbGetDefault);
        taker.take("chafa_term_db_detect", lib.termDbDetect);
        taker.take("chafa_term_info_have_seq", lib.termInfoHaveSeq);
        taker.take("chafa_term_info_unref", lib.termInfoUnref);
        // GLib's, found through libchafa, which depends on it.
        taker.take("g_string_free", lib.stringFree);
      });
  if (!loaded.ok()) return loaded;
  // The values go in by position, in ChafaSequences' field order; all are ints, so a swapped pair
  // would still compile.
  loaded.value().sequences = {kSeq_BEGIN_SIXELS, kSeq_BEGIN_KITTY_IMMEDIATE_IMAGE_V1,
                              kSeq_BEGIN_ITERM2_IMAGE, kSeq_SET_COLOR_FGBG_DIRECT,
                              kSeq_SET_COLOR_FGBG_256};
  return loaded;
}

#else

Result<ChafaLibrary> setUp() { return Error{"无法加载 libchafa: 此版本不支持在终端显示图片"}; }

#endif

}  // namespace

Result<const ChafaLibrary*> chafaLibrary() {
  // Initialising a static local is thread-safe: simultaneous first callers still run setUp() once.
  static const Result<ChafaLibrary> table = setUp();
  return platform::tableIn(table);
}

}  // namespace brivon::picture
