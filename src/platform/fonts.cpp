// The font search's shared part: BRIVON_FONT_FILES, else what the system
// offers (fonts_posix.cpp, fonts_windows.cpp).
#include "platform/fonts.h"

#include <string_view>

#include "platform/fonts_internal.h"
#include "platform/platform.h"

namespace brivon::platform {

namespace {

// Separates the paths of BRIVON_FONT_FILES, as in the system's PATH.
constexpr char kListSeparator = kWindows ? ';' : ':';

std::vector<FontCandidate> splitList(std::string_view list) {
  std::vector<FontCandidate> out;
  while (!list.empty()) {
    const auto cut = list.find(kListSeparator);
    const auto item = list.substr(0, cut);
    if (!item.empty()) out.push_back({std::string(item), 0});
    if (cut == std::string_view::npos) break;
    list.remove_prefix(cut + 1);
  }
  return out;
}

}  // namespace

std::vector<FontCandidate> chineseFontCandidates() {
  if (auto list = getEnv("BRIVON_FONT_FILES")) return splitList(*list);
  return detail::systemFontCandidates();
}

}  // namespace brivon::platform
