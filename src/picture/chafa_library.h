// libchafa's functions, reached through one table. brivon never links
// libchafa (it brings GLib along): the table is filled from the shared
// library at the first picture drawn in a terminal, so every other command
// starts without mapping either. In a build without libchafa's headers
// (the Windows build, which keeps the viewer) the table is never filled.
//
// The entries are declared here with the C types they have in chafa 1.12
// (gint is int, gboolean int, gfloat float, guint8 unsigned char; the
// objects are opaque), so that brivon compiles without GLib's headers.
#pragma once

#include <cstddef>

#include "base/error.h"

namespace brivon::picture {

// Opaque libchafa and GLib objects.
struct ChafaCanvas;
struct ChafaCanvasConfig;
struct ChafaTermDb;
struct ChafaTermInfo;
struct GString {
  char* str;
  std::size_t len;
  std::size_t allocatedLen;
};

// The enumeration values of chafa 1.12 that brivon passes.
inline constexpr int kChafaCanvasModeTruecolor = 0;
inline constexpr int kChafaCanvasModeIndexed256 = 1;
inline constexpr int kChafaCanvasModeIndexed16 = 3;
inline constexpr int kChafaPixelModeSymbols = 0;
inline constexpr int kChafaPixelModeSixels = 1;
inline constexpr int kChafaPixelModeKitty = 2;
inline constexpr int kChafaPixelModeIterm2 = 3;
inline constexpr int kChafaPixelRgba8Unassociated = 4;

// The terminal sequences brivon asks a ChafaTermInfo about (ChafaTermSeq).
struct ChafaSequences {
  int beginSixels = 0;
  int beginKittyImage = 0;
  int beginIterm2Image = 0;
  int colorDirect = 0;
  int color256 = 0;
};

// Each entry is the libchafa (or GLib) function of its name:
// calcCanvasGeometry is chafa_calc_canvas_geometry, stringFree g_string_free.
struct ChafaLibrary {
  void (*calcCanvasGeometry)(int srcWidth, int srcHeight, int* destWidth, int* destHeight,
                             float fontRatio, int zoom, int stretch) = nullptr;
  ChafaCanvasConfig* (*canvasConfigNew)() = nullptr;
  void (*canvasConfigUnref)(ChafaCanvasConfig*) = nullptr;
  void (*canvasConfigSetGeometry)(ChafaCanvasConfig*, int width, int height) = nullptr;
  void (*canvasConfigSetCellGeometry)(ChafaCanvasConfig*, int width, int height) = nullptr;
  void (*canvasConfigSetCanvasMode)(ChafaCanvasConfig*, int mode) = nullptr;
  void (*canvasConfigSetPixelMode)(ChafaCanvasConfig*, int mode) = nullptr;
  ChafaCanvas* (*canvasNew)(const ChafaCanvasConfig*) = nullptr;
  void (*canvasUnref)(ChafaCanvas*) = nullptr;
  void (*canvasDrawAllPixels)(ChafaCanvas*, int pixelType, const unsigned char* pixels, int width,
                              int height, int rowstride) = nullptr;
  GString* (*canvasPrint)(ChafaCanvas*, ChafaTermInfo*) = nullptr;
  ChafaTermDb* (*termDbGetDefault)() = nullptr;
  ChafaTermInfo* (*termDbDetect)(ChafaTermDb*, char** envp) = nullptr;
  int (*termInfoHaveSeq)(const ChafaTermInfo*, int seq) = nullptr;
  void (*termInfoUnref)(ChafaTermInfo*) = nullptr;
  char* (*stringFree)(GString*, int freeSegment) = nullptr;
  ChafaSequences sequences;
};

// The process's table (platform/library_table.h): set up by the first call;
// every later call returns the same table or the same failure, "无法加载 libchafa: <the loader's
// message>" when the library or one of its functions is missing, or
// "无法加载 libchafa: 此版本不支持在终端显示图片" in a build without it.
Result<const ChafaLibrary*> chafaLibrary();

}  // namespace brivon::picture
