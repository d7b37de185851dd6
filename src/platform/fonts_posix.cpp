// Fonts for Chinese on POSIX systems: fontconfig's choice, then the usual
// places of the common CJK fonts (Debian, Fedora, macOS).
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <optional>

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

// What FcInitLoadConfigAndFonts gives, less its second pass over the
// folder of configuration templates (conf.avail), which only describes them
// to listing tools yet costs nearly as much as reading the configuration
// itself. Loaded the usual way where this falls short: a configuration that
// does not load or names no cache folder gets fontconfig's own fallbacks.
FcConfig* loadConfig() {
  FcConfig* config = FcConfigCreate();
  if (config != nullptr) {
    // Quietly: where the configuration is missing, fontconfig's usual
    // loading below says so, once.
    bool loaded = FcConfigParseAndLoad(config, nullptr, FcFalse) == FcTrue;
    if (loaded) {
      FcStrList* cacheDirs = FcConfigGetCacheDirs(config);
      loaded = cacheDirs != nullptr && FcStrListNext(cacheDirs) != nullptr;
      if (cacheDirs != nullptr) FcStrListDone(cacheDirs);
    }
    // Fonts from the caches; only a folder without a valid cache is scanned.
    if (loaded && FcConfigBuildFonts(config) == FcTrue) return config;
    FcConfigDestroy(config);
  }
  return FcInitLoadConfigAndFonts();
}

// The file and face of `font` when it is an outline font that draws
// Chinese.
std::optional<FontCandidate> chineseOutlineFont(FcPattern* font) {
  FcChar8* file = nullptr;
  FcBool scalable = FcFalse;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable)
    return std::nullopt;
  if (!coversChinese(font)) return std::nullopt;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontCandidate{reinterpret_cast<const char*>(file), index};
}

// fontconfig's best match for Chinese text; when that font cannot draw
// it, the first that can in fontconfig's order of preference.
std::optional<FontCandidate> bestChineseFont(FcConfig* config, FcPattern* pattern) {
  FcResult result = FcResultNoMatch;
  // One match is all it takes where a Chinese font is installed; the
  // sorted list of every font only where the best one falls short.
  if (FcPattern* best = FcFontMatch(config, pattern, &result)) {
    auto found = chineseOutlineFont(best);
    FcPatternDestroy(best);
    if (found) return found;
  }
  std::optional<FontCandidate> found;
  if (FcFontSet* sorted = FcFontSort(config, pattern, FcTrue, nullptr, &result)) {
    for (int i = 0; i < sorted->nfont && !found; ++i) found = chineseOutlineFont(sorted->fonts[i]);
    FcFontSetDestroy(sorted);
  }
  return found;
}

std::vector<FontCandidate> fontconfigCandidates() {
  std::vector<FontCandidate> out;
  FcConfig* config = loadConfig();
  if (config == nullptr) return out;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  if (auto found = bestChineseFont(config, pattern)) out.push_back(std::move(*found));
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
