// Fonts for Chinese on Windows: the ones every Chinese Windows has.
#include "platform/fonts_internal.h"

namespace brivon::platform::detail {

std::vector<FontCandidate> systemFontCandidates() {
  return {{"C:\\Windows\\Fonts\\msyh.ttc", 0},
          {"C:\\Windows\\Fonts\\msyhbd.ttc", 0},
          {"C:\\Windows\\Fonts\\simhei.ttf", 0},
          {"C:\\Windows\\Fonts\\simsun.ttc", 0}};
}

}  // namespace brivon::platform::detail
