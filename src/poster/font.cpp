#include "poster/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <cstdio>

#include "base/text.h"
#include "poster/layout.h"

namespace brivon::poster {

namespace {

using Library = std::shared_ptr<FT_LibraryRec_>;

Result<Library> newLibrary() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return Error{"FreeType could not be initialised"};
  return Library(lib, FT_Done_FreeType);
}

std::string freetypeError(FT_Error code) {
  const char* s = FT_Error_String(code);
  if (s != nullptr) return s;
  char buf[32];
  std::snprintf(buf, sizeof buf, "FreeType error 0x%02x", static_cast<unsigned>(code));
  return buf;
}

// Outlines only: embedded bitmap strikes (common in CJK fonts at small
// sizes) would come out aliased.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP;

}  // namespace

// A font is either a file that FreeType reads itself (path) or bytes in
// memory, and the one FreeType face every size of it is drawn from: each
// face maps the whole file and reads its tables there, so a face per size
// would hold the same megabytes several times over. Members are released
// in reverse order: the face before the bytes it reads and the library
// that owns it.
struct Font::Shared {
  Library library;
  std::string path;
  std::string bytes;
  int faceIndex = 0;
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> face{nullptr, FT_Done_Face};
};

// One size of the shared face; the size goes before the font that owns it.
struct Face::State {
  std::shared_ptr<const Font::Shared> font;
  std::unique_ptr<FT_SizeRec_, decltype(&FT_Done_Size)> size{nullptr, FT_Done_Size};

  // The font's face, set to this size.
  FT_Face activate() const {
    FT_Activate_Size(size.get());
    return font->face.get();
  }
};

namespace {

Result<FT_Face> openFace(const Font::Shared& font) {
  FT_Face face = nullptr;
  const FT_Error e =
      font.path.empty()
          ? FT_New_Memory_Face(font.library.get(),
                               reinterpret_cast<const FT_Byte*>(font.bytes.data()),
                               static_cast<FT_Long>(font.bytes.size()), font.faceIndex, &face)
          : FT_New_Face(font.library.get(), font.path.c_str(), font.faceIndex, &face);
  if (e != 0) return Error{freetypeError(e)};
  return face;
}

}  // namespace

// The face is opened where the source will stay: a face in memory reads
// the bytes in place.
Result<Font> Font::withFace(std::shared_ptr<Shared> shared) {
  auto face = openFace(*shared);
  if (!face) return face.error();
  shared->face.reset(*face);
  return Font(std::move(shared));
}

Result<Font> Font::open(const std::string& path, int faceIndex) {
  auto lib = newLibrary();
  if (!lib) return lib.error();
  // An empty path would select the in-memory source.
  if (path.empty()) return Error{"no font file"};
  return withFace(std::make_shared<Shared>(Shared{*lib, path, {}, faceIndex}));
}

Result<Font> Font::parse(std::string bytes, int faceIndex) {
  auto lib = newLibrary();
  if (!lib) return lib.error();
  return withFace(std::make_shared<Shared>(Shared{*lib, {}, std::move(bytes), faceIndex}));
}

Result<Face> Font::face(int pixelSize) const {
  FT_Face face = shared_->face.get();
  FT_Size size = nullptr;
  if (const FT_Error e = FT_New_Size(face, &size); e != 0) return Error{freetypeError(e)};
  auto state = std::make_shared<Face::State>();
  state->font = shared_;
  state->size.reset(size);
  // Points at 72 dpi, so the size is the pixels per em.
  FT_Error e = FT_Activate_Size(size);
  if (e == 0) e = FT_Set_Char_Size(face, FT_F26Dot6{pixelSize} * 64, 0, 72, 72);
  if (e != 0) return Error{freetypeError(e)};
  return Face(std::move(state));
}

Result<Font> loadChineseFont(const std::vector<platform::FontCandidate>& candidates) {
  // Opened by path: CJK fonts run to megabytes, of which a poster needs
  // the tables and a few dozen glyphs.
  for (const auto& c : candidates) {
    auto font = Font::open(c.path, c.faceIndex);
    if (font) return font;
  }
  return Error{"未找到中文字体文件"};
}

namespace {

// Walks `text` glyph by glyph, calling visit(glyphIndex, penBefore) with
// the pen in 1/64 px after kerning; returns the final pen.
template <typename Visit>
std::int64_t walkGlyphs(FT_Face face, std::string_view text, std::int64_t pen, Visit visit) {
  const bool kerning = FT_HAS_KERNING(face);
  FT_UInt previous = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = text::decodeUtf8(text, i);
    const FT_UInt glyph = FT_Get_Char_Index(face, cp);
    if (kerning && previous != 0 && glyph != 0) {
      FT_Vector delta{0, 0};
      if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x;
    }
    if (FT_Load_Glyph(face, glyph, kLoadFlags) == 0) {
      visit(face->glyph, pen);
      pen += face->glyph->advance.x;
    }
    previous = glyph;
  }
  return pen;
}

void blitGlyph(Image& canvas, FT_GlyphSlot slot, int left, int top, Rgba colour) {
  const FT_Bitmap& bm = slot->bitmap;
  for (unsigned row = 0; row < bm.rows; ++row) {
    const unsigned char* line = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
    for (unsigned col = 0; col < bm.width; ++col) {
      std::uint8_t coverage = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        coverage = line[col];
      } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        coverage = (line[col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
      }
      if (coverage != 0)
        blendPixel(canvas, left + static_cast<int>(col), top + static_cast<int>(row), colour,
                   coverage);
    }
  }
}

}  // namespace

std::int64_t textAdvance(const Face& face, std::string_view text) {
  return walkGlyphs(face.state_->activate(), text, 0, [](FT_GlyphSlot, std::int64_t) {});
}

std::size_t fittingPrefix(const Face& face, std::string_view text, std::int64_t limit) {
  // The same walk as walkGlyphs, stopping at the first character that
  // takes the pen past the limit.
  FT_Face f = face.state_->activate();
  const bool kerning = FT_HAS_KERNING(f);
  FT_UInt previous = 0;
  std::int64_t pen = 0;
  std::size_t i = 0;
  std::size_t fits = 0;
  while (i < text.size()) {
    const char32_t cp = text::decodeUtf8(text, i);
    const FT_UInt glyph = FT_Get_Char_Index(f, cp);
    if (kerning && previous != 0 && glyph != 0) {
      FT_Vector delta{0, 0};
      if (FT_Get_Kerning(f, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x;
    }
    if (FT_Load_Glyph(f, glyph, kLoadFlags) == 0) pen += f->glyph->advance.x;
    previous = glyph;
    if (pen > limit) break;
    fits = i;
  }
  return fits;
}

void drawText(Image& canvas, std::string_view text, int x, int y, const Face& face, Rgba colour,
              bool centred) {
  const int startX = centred ? centredPenX(x, textAdvance(face, text)) : x;
  walkGlyphs(face.state_->activate(), text, std::int64_t{startX} * 64,
             [&](FT_GlyphSlot slot, std::int64_t pen) {
               const std::int64_t whole = pen >> 6;  // floor, also for negative pens
               const FT_Pos fraction = static_cast<FT_Pos>(pen - whole * 64);
               if (slot->format == FT_GLYPH_FORMAT_OUTLINE && fraction != 0)
                 FT_Outline_Translate(&slot->outline, fraction, 0);
               if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
               blitGlyph(canvas, slot, static_cast<int>(whole) + slot->bitmap_left,
                         y - slot->bitmap_top, colour);
             });
}

}  // namespace brivon::poster
