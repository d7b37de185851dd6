// Fonts for Chinese on POSIX systems: fontconfig's choice, then the usual
// places of the common CJK fonts (Debian, Fedora, macOS).
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/fonts_internal.h"

namespace brivon::platform::detail {

namespace {

// A font that fontconfig ranks for Chinese may still lack the glyphs when
// nothing better is installed, so its coverage is checked, not assumed.
bool coversChinese(FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  for (FcChar32 c : {0x4E2Du, 0x6587u, 0x6D3Bu, 0x52A8u})  // 中文活动
    if (!FcCharSetHasChar(chars, c)) return false;
  return true;
}

std::vector<FontCandidate> fontconfigCandidates() {
  std::vector<FontCandidate> out;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return out;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(config, pattern, FcTrue, nullptr, &result);
  if (sorted != nullptr) {
    for (int i = 0; i < sorted->nfont; ++i) {
      FcPattern* font = sorted->fonts[i];
      FcChar8* file = nullptr;
      FcBool scalable = FcFalse;
      int index = 0;
      if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
      if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
      if (!coversChinese(font)) continue;
      FcPatternGetInteger(font, FC_INDEX, 0, &index);
      out.push_back({reinterpret_cast<const char*>(file), index});
      break;
    }
    FcFontSetDestroy(sorted);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return out;
}

}  // namespace

std::vector<FontCandidate> systemFontCandidates() {
  std::vector<FontCandidate> out = fontconfigCandidates();
  const std::vector<FontCandidate> wellKnown = {
      {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
      {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", 0},
      {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},  // the SC face
      {"/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc", 2},
      {"/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc", 2},
      {"/System/Library/Fonts/PingFang.ttc", 0},
      {"/System/Library/Fonts/STHeiti Medium.ttc", 0},
      {"/System/Library/Fonts/Hiragino Sans GB.ttc", 0},
  };
  for (const auto& c : wellKnown)
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

}  // namespace brivon::platform::detail
