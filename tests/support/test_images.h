// Image files built byte by byte for the poster tests, so each case controls
// exactly which PNG chunks or JPEG colour space the decoders meet.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

#include "poster/image.h"

namespace brivon::poster::testimg {

inline void putU32(std::string& s, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
}

inline std::string pngChunk(const std::string& type, const std::string& data) {
  std::string out;
  putU32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  putU32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                               static_cast<uInt>(body.size()))));
  return out;
}

// A PNG with the given header fields, the raw (unfiltered) rows and extra
// chunks placed before IDAT. Each row gets filter byte 0.
inline std::string makePng(int width, int height, int bitDepth, int colourType,
                           const std::vector<std::string>& rows,
                           const std::string& extraChunks = "") {
  std::string ihdr;
  putU32(ihdr, static_cast<std::uint32_t>(width));
  putU32(ihdr, static_cast<std::uint32_t>(height));
  ihdr += static_cast<char>(bitDepth);
  ihdr += static_cast<char>(colourType);
  ihdr += std::string(3, '\0');
  std::string raw;
  for (const auto& r : rows) raw += '\0' + r;
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size,
           reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  packed.resize(size);
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + extraChunks +
         pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

inline std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Compresses `h` rows of `w` pixels with `components` samples each, every
// row filled by `fillRow(y, row)`.
template <class FillRow>
std::string encodeJpeg(int w, int h, int components, J_COLOR_SPACE space, int quality,
                       FillRow fillRow, bool progressive = false) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * components);
  while (cinfo.next_scanline < cinfo.image_height) {
    fillRow(static_cast<int>(cinfo.next_scanline), row);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string result(reinterpret_cast<const char*>(out), outSize);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return result;
}

// A JPEG of `img` (alpha dropped), or of its red channel as grey.
inline std::string makeJpeg(const Image& img, bool grey = false, int quality = 95) {
  return encodeJpeg(img.width, img.height, grey ? 1 : 3, grey ? JCS_GRAYSCALE : JCS_RGB, quality,
                    [&](int y, std::vector<unsigned char>& row) {
                      for (int x = 0; x < img.width; ++x) {
                        const Rgba p = img.at(x, y);
                        if (grey) {
                          row[x] = p.r;
                        } else {
                          row[x * 3] = p.r;
                          row[x * 3 + 1] = p.g;
                          row[x * 3 + 2] = p.b;
                        }
                      }
                    });
}

// A uniform CMYK JPEG holding the given stored bytes. libjpeg marks it with
// an Adobe segment, the convention under which the bytes are inverted ink.
inline std::string makeCmykJpeg(int w, int h, const unsigned char (&cmyk)[4]) {
  return encodeJpeg(w, h, 4, JCS_CMYK, 100, [&](int, std::vector<unsigned char>& row) {
    for (int x = 0; x < w; ++x)
      for (int i = 0; i < 4; ++i) row[x * 4 + i] = cmyk[i];
  });
}

// A progressive grey JPEG whose first scan is repeated `extra` more times
// before the end: each repeat is a full pass for the decoder (a "scan
// bomb"). libjpeg warns about the bogus progression but decodes it.
inline std::string progressiveJpegWithExtraScans(int w, int h, int extra) {
  const std::string jpeg = encodeJpeg(
      w, h, 1, JCS_GRAYSCALE, 90,
      [](int y, std::vector<unsigned char>& row) {
        for (std::size_t x = 0; x < row.size(); ++x) row[x] = static_cast<unsigned char>(x ^ y);
      },
      true);
  const std::size_t sos = jpeg.find("\xFF\xDA");
  // The scan's entropy data ends at the next marker other than a stuffed
  // zero or a restart marker.
  std::size_t end = sos + 2 +
                    ((static_cast<unsigned char>(jpeg[sos + 2]) << 8) |
                     static_cast<unsigned char>(jpeg[sos + 3]));
  while (end + 1 < jpeg.size()) {
    const auto next = static_cast<unsigned char>(jpeg[end + 1]);
    if (static_cast<unsigned char>(jpeg[end]) == 0xFF && next != 0 && (next < 0xD0 || next > 0xD7))
      break;
    ++end;
  }
  const std::string scan = jpeg.substr(sos, end - sos);
  std::string out = jpeg.substr(0, jpeg.size() - 2);  // without EOI
  for (int i = 0; i < extra; ++i) out += scan;
  return out + "\xFF\xD9";
}

// A tiny but complete GIF: what the image host might serve instead.
inline std::string gif1x1() {
  return bytes({'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0,    0, 0, 255, 255,
                255, 0x2c, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, 0x3b});
}

// A code-like picture: black and white modules with one coloured corner,
// opaque, so placement can be checked pixel for pixel.
inline Image codePattern(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool dark = ((x / 6) + (y / 6)) % 2 == 0;
      img.set(x, y, dark ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255});
    }
  for (int y = 0; y < h / 4; ++y)
    for (int x = 0; x < w / 4; ++x) img.set(x, y, {200, 30, 60, 255});
  return img;
}

}  // namespace brivon::poster::testimg
