// Text on the poster through FreeType: a parsed font file, faces made from
// it at a pixel size (points at 72 dpi, full hinting), kerned measurement
// and anti-aliased drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "platform/fonts.h"
#include "poster/image.h"

namespace brivon::poster {

class Face;

// A font file that FreeType accepted, with the face chosen from it (the
// index matters for collections). Cheap to copy; the source is shared.
class Font {
 public:
  // The font file at `path`, read by FreeType on demand: only the tables
  // and glyphs that are used are ever read. Fails when the file cannot be
  // opened or FreeType cannot take a face at `faceIndex` from it.
  static Result<Font> open(const std::string& path, int faceIndex = 0);

  // The same from a font file already in memory.
  static Result<Font> parse(std::string bytes, int faceIndex = 0);

  // A face whose em is `pixelSize` pixels: a size of the font's one
  // FreeType face, which all its faces share (so they are used from one
  // thread at a time).
  Result<Face> face(int pixelSize) const;

  struct Shared;  // defined in font.cpp

 private:
  explicit Font(std::shared_ptr<const Shared> shared) : shared_(std::move(shared)) {}
  // Opens the face of `shared`'s source in `shared`, where the source stays.
  static Result<Font> withFace(std::shared_ptr<Shared> shared);
  std::shared_ptr<const Shared> shared_;
};

// One size of a font.
class Face {
 private:
  struct State;
  explicit Face(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;

  friend class Font;
  friend std::int64_t textAdvance(const Face& face, std::string_view text);
  friend std::size_t fittingPrefix(const Face& face, std::string_view text, std::int64_t limit);
  friend void drawText(Image& canvas, std::string_view text, int x, int y, const Face& face,
                       Rgba colour, bool centred);
};

// The first candidate that can be read and parsed; "未找到中文字体文件" when
// none can.
Result<Font> loadChineseFont(const std::vector<platform::FontCandidate>& candidates);

// The pen advance of `text` (UTF-8) in 1/64 pixel, kerning included.
std::int64_t textAdvance(const Face& face, std::string_view text);

// The length in bytes of the longest beginning of `text`, in whole
// characters, whose advance (as textAdvance measures it) is at most `limit`
// (1/64 pixel). Reads only as far as the limit reaches.
std::size_t fittingPrefix(const Face& face, std::string_view text, std::int64_t limit);

// Draws one line of `text` with its baseline at y, composited over `canvas`
// in `colour`. The pen starts at x, or with `centred` so that the text's
// advance is centred on x. Nothing is wrapped or shortened; whatever falls
// off the canvas is cut.
void drawText(Image& canvas, std::string_view text, int x, int y, const Face& face, Rgba colour,
              bool centred);

}  // namespace brivon::poster
