/*
 * Turns text into a QR code and the code into PNG bytes held in memory. qrPng() gets the module
 * grid from libqrencode, paints it enlarged into a square grey pixel buffer, and encodeGrey()
 * feeds that buffer to libpng row by row, whose output lands in a string through appendToString().
 * Failures of either library come back as an Error.
 */
#include "sandbox/service/qr_png.h"

#include <png.h>
#include <qrencode.h>

#include <csetjmp>
#include <memory>
#include <vector>

namespace brivon::sandbox {
namespace {

// In modules, added on each of the four sides, hence the doubling in qrPng().
constexpr int kQuietZone = 4;

// libpng calls this repeatedly with pieces of the file; the io pointer is the string registered in
// png_set_write_fn().
void appendToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// With a null flush function libpng would fall back to its own, which treats the io pointer as a
// FILE*.
void noFlush(png_structp) {}

// Encodes 8-bit grey rows; false when libpng reports an error.
bool encodeGrey(const std::vector<png_byte>& pixels, int size, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Nothing with a destructor lives between here and the writes below.
  if (setjmp(png_jmpbuf(png))) {
    // Reached by longjmp when a later libpng call fails. `out` may then hold part of a file, which
    // qrPng() discards.
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, appendToString, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) {
    png_write_row(png,
                  pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Result<std::string> qrPng(const std::string& text, int scale) {
  // Version 0 lets libqrencode choose the smallest symbol that fits. The result is null for empty
  // text or text too long for a QR code.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!code) return Error{"二维码生成失败"};
  const int modules = code->width;
  // A 21-module code at scale 8 gives (21 + 8) * 8 = 232 pixels a side. The scale must be
  // positive.
  const int size = (modules + 2 * kQuietZone) * scale;
  // Starting from white means only dark modules are painted, and the quiet zone needs no step of
  // its own.
  std::vector<png_byte> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                               255);
  for (int my = 0; my < modules; ++my) {
    for (int mx = 0; mx < modules; ++mx) {
      // Bit 0 of each module byte: 1 is dark.
      if ((code->data[my * modules + mx] & 1) == 0) continue;
      for (int dy = 0; dy < scale; ++dy) {
        // At scale 8, module row 0 covers pixel rows 32 to 39, just below the quiet zone.
        const int y = (my + kQuietZone) * scale + dy;
        for (int dx = 0; dx < scale; ++dx) {
          const int x = (mx + kQuietZone) * scale + dx;
          pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                 static_cast<std::size_t>(x)] = 0;
        }
      }
    }
  }
  std::string out;
  if (!encodeGrey(pixels, size, out)) return Error{"二维码图片编码失败"};
  return out;
}

}  // namespace brivon::sandbox
