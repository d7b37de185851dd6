// libpng reports errors by longjmp, so the functions that call setjmp keep
// no automatic objects with destructors of their own: everything that must
// outlive a jump is owned by their callers.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

#include "poster/codec.h"

namespace brivon::poster {

namespace {

// Bounds the memory a hostile image can make us allocate (256 MiB of RGBA).
constexpr std::uint64_t kMaxPixels = std::uint64_t{64} << 20;
constexpr std::uint32_t kMaxSide = 1u << 16;
// Ancillary chunks (text, profiles) are small; a huge one is only a way to
// make us allocate. Their count is bounded the same way.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{8} << 20;
constexpr png_uint_32 kMaxCachedChunks = 128;
// zlib's settings for the image data: the best of the fast levels, and a
// hash table of 2^11 entries instead of the default 2^15.
constexpr int kCompressionLevel = 3;
constexpr int kCompressionMemLevel = 4;

struct MemorySource {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos;
};

void onError(png_structp png, png_const_charp msg) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = msg;
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (n > src->size - src->pos) png_error(png, "unexpected end of PNG data");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

bool readPng(MemorySource& src, Image& out, std::vector<png_bytep>& rows, std::string& err) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, onError, onWarning);
  if (!png) {
    err = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    err = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }

  png_set_read_fn(png, &src, readFromMemory);
#ifdef PNG_IGNORE_ADLER32
  // Every IDAT chunk's CRC-32 already vouches for the compressed bytes
  // (a damaged or cut file still fails); zlib's Adler-32 over the inflated
  // image would cost a sixth of the decoding again to check the same.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, kMaxCachedChunks);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (std::uint64_t{width} * height > kMaxPixels) png_error(png, "PNG image too large");

  // To 8-bit RGBA exactly as stored; no png_set_gamma, so gAMA, sRGB and
  // iCCP chunks change nothing.
  const int colorType = png_get_color_type(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t{width} * 4)
    png_error(png, "unexpected PNG row layout");

  out = Image(static_cast<int>(width), static_cast<int>(height));
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = &out.rgba[std::size_t{y} * width * 4];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void writeToString(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

void flushNothing(png_structp) {}

bool writePng(const Image& img, std::string& out, std::vector<png_bytep>& rows, std::string& err) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, onError, onWarning);
  if (!png) {
    err = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    err = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }

  png_set_write_fn(png, &out, writeToString, flushNothing);
  // A poster is flat colour with sharp edges. libpng's choice of a filter
  // for every row costs more than the deflating and gains nothing on such
  // an image: unfiltered rows deflate smaller (a poster around a code: 21.1
  // against 21.9 KB at level 3, 15.6 against 19.3 KB at the default 6).
  // Level 3, the best of zlib's fast levels, with a smaller hash table,
  // which zlib then has less of to shift along the input, takes a seventh
  // of the time the defaults took, for a file of 20 to 23 KB (theirs: 19 to
  // 23 KB).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, kCompressionLevel);
  png_set_compression_mem_level(png, kCompressionMemLevel);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height),
               8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Result<Image> decodePng(std::span<const unsigned char> bytes) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return Error{"not a PNG file"};
  MemorySource src{bytes.data(), bytes.size(), 0};
  Image out;
  std::vector<png_bytep> rows;
  std::string err;
  if (!readPng(src, out, rows, err)) return Error{"png: " + err};
  return out;
}

Result<std::string> encodePng(const Image& img) {
  if (img.empty()) return Error{"png: empty image"};
  // libpng's row pointers are mutable in type only; writing never changes them.
  std::vector<png_bytep> rows(static_cast<std::size_t>(img.height));
  for (int y = 0; y < img.height; ++y)
    rows[y] = const_cast<png_bytep>(&img.rgba[static_cast<std::size_t>(y) * img.width * 4]);
  std::string out;
  std::string err;
  if (!writePng(img, out, rows, err)) return Error{"png: " + err};
  return out;
}

}  // namespace brivon::poster
