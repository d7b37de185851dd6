// What the standard output streams need on every system; the Windows
// console's own stream buffer is in console_output_windows.cpp.
#include "platform/console_output.h"

namespace brivon::platform {

std::size_t completeUtf8Prefix(std::string_view bytes) {
  // Look back over at most three continuation bytes for the lead byte of
  // the last sequence and check whether all of it has arrived.
  const std::size_t n = bytes.size();
  for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
    const auto c = static_cast<unsigned char>(bytes[n - back]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    std::size_t need = 1;
    if ((c & 0xE0) == 0xC0) {
      need = 2;
    } else if ((c & 0xF0) == 0xE0) {
      need = 3;
    } else if ((c & 0xF8) == 0xF0) {
      need = 4;
    }
    return back < need ? n - back : n;
  }
  return n;
}

}  // namespace brivon::platform
