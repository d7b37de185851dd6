// libjpeg reports errors by longjmp; as with libpng, the function that calls
// setjmp owns no automatic objects with destructors.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#include "poster/codec.h"

namespace brivon::poster {

namespace {

constexpr std::uint64_t kMaxPixels = std::uint64_t{64} << 20;
// A progressive file needs about ten scans; a hostile one can repeat empty
// scans by the million, each a full pass over the image. libjpeg-turbo's
// own tools bound them the same way.
constexpr int kMaxScans = 100;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void fail(j_common_ptr cinfo) {
  auto* mgr = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, mgr->message);
  std::longjmp(mgr->jump, 1);
}

void onError(j_common_ptr cinfo) { fail(cinfo); }

// Called between units of work while the input is consumed.
void checkScans(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) {
    auto* mgr = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(mgr->message, sizeof mgr->message, "JPEG has more than %d scans", kMaxScans);
    std::longjmp(mgr->jump, 1);
  }
}

// Warnings are tolerated, except running out of data: a truncated file would
// otherwise decode with its missing rows painted grey.
void onMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) fail(cinfo);
}

std::uint8_t inkToLight(unsigned ink, unsigned black) {
  return static_cast<std::uint8_t>(ink * black / 255);
}

bool readJpeg(std::span<const unsigned char> bytes, Image& out, std::vector<unsigned char>& scratch,
              ErrorManager& err, jpeg_progress_mgr& progress) {
  jpeg_decompress_struct cinfo{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = onError;
  err.pub.emit_message = onMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }

  jpeg_create_decompress(&cinfo);
  // Set after creation, which clears everything but the error manager.
  progress.progress_monitor = checkScans;
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (std::uint64_t{cinfo.image_width} * cinfo.image_height > kMaxPixels) {
    std::strcpy(err.message, "JPEG image too large");
    std::longjmp(err.jump, 1);
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);

  const std::size_t width = cinfo.output_width;
  out = Image(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
  scratch.resize(width * 4);
  // Photoshop (the source of the Adobe marker) stores CMYK inverted.
  const bool inverted = cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height) {
    unsigned char* dst = &out.rgba[cinfo.output_scanline * width * 4];
    JSAMPROW row = cmyk ? scratch.data() : dst;
    jpeg_read_scanlines(&cinfo, &row, 1);
    if (!cmyk) continue;
    for (std::size_t x = 0; x < width; ++x) {
      const unsigned char* p = &scratch[x * 4];
      const unsigned k = inverted ? p[3] : 255u - p[3];
      for (int i = 0; i < 3; ++i) dst[x * 4 + i] = inkToLight(inverted ? p[i] : 255u - p[i], k);
      dst[x * 4 + 3] = 255;
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

Result<Image> decodeJpeg(std::span<const unsigned char> bytes) {
  if (bytes.empty()) return Error{"jpeg: empty input"};
  Image out;
  std::vector<unsigned char> scratch;
  ErrorManager err{};
  jpeg_progress_mgr progress{};
  if (!readJpeg(bytes, out, scratch, err, progress))
    return Error{std::string("jpeg: ") + err.message};
  return out;
}

}  // namespace brivon::poster
