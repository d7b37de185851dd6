// fontconfig's choice of a font for Chinese, checked against what the font
// file itself covers.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "platform/platform.h"
#include "support/env.h"
#include "support/font_list_env.h"

namespace brivon::platform {
namespace {

// Asks fontconfig what the file itself covers, independent of any matching.
bool fileHasGlyph(const FontCandidate& c, FcChar32 ch) {
  int count = 0;
  FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(c.path.c_str()), c.faceIndex,
                                 nullptr, &count);
  if (p == nullptr) return false;
  FcCharSet* chars = nullptr;
  const bool has =
      FcPatternGetCharSet(p, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, ch);
  FcPatternDestroy(p);
  return has;
}

TEST(ChineseFontCandidates, PutsAnInstalledChineseFontFirst) {
  const char* microHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  if (!std::filesystem::exists(microHei)) GTEST_SKIP() << "WenQuanYi Micro Hei not installed";
  FontListEnv env(nullptr);
  const auto list = chineseFontCandidates();
  ASSERT_FALSE(list.empty());
  EXPECT_TRUE(fileHasGlyph(list.front(), 0x4E2D)) << list.front().path;  // 中
  EXPECT_NE(std::find(list.begin(), list.end(), FontCandidate{microHei, 0}), list.end());
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j)
      EXPECT_FALSE(list[i] == list[j]) << list[i].path;
}

// fontconfig's own full search, as the font search once ran it: the
// configuration and fonts loaded the usual way, every font sorted for
// Chinese, the first outline font whose coverage has 中文活动.
std::optional<FontCandidate> fullSortedSearch() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  std::optional<FontCandidate> found;
  if (FcFontSet* sorted = FcFontSort(config, pattern, FcTrue, nullptr, &result)) {
    for (int i = 0; i < sorted->nfont && !found; ++i) {
      FcPattern* font = sorted->fonts[i];
      FcChar8* file = nullptr;
      FcBool scalable = FcTrue;
      FcCharSet* chars = nullptr;
      int index = 0;
      FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
      if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !scalable ||
          FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch)
        continue;
      bool covers = true;
      for (FcChar32 c : {0x4E2Du, 0x6587u, 0x6D3Bu, 0x52A8u})
        covers = covers && FcCharSetHasChar(chars, c);
      if (!covers) continue;
      FcPatternGetInteger(font, FC_INDEX, 0, &index);
      found = FontCandidate{reinterpret_cast<const char*>(file), index};
    }
    FcFontSetDestroy(sorted);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

// The search loads fontconfig's configuration its own quicker way, and
// fontconfig's usual way where that falls short; either way it finds what
// the full search finds. FONTCONFIG_FILE names the configuration.
TEST(ChineseFontCandidates, FindWhatFontconfigsFullSearchFinds) {
  FontListEnv fontList(nullptr);
  const auto file = std::filesystem::temp_directory_path() /
                    ("brivon_fonts_" + std::to_string(processId()) + ".conf");
  struct Case {
    const char* name;
    bool named;          // FONTCONFIG_FILE names `file`; else the system's own
    const char* config;  // written to `file`; nullptr: no such file
  };
  const Case cases[] = {
      {"the system's configuration", false, nullptr},
      // Loads, but names no cache folder: fontconfig's usual loading adds
      // its default ones.
      {"no cache folder", true, "<fontconfig><dir>/usr/share/fonts</dir></fontconfig>"},
      // Does not load: fontconfig's built-in configuration stands in.
      {"malformed", true, "<fontconfig><dir>/usr/share/fonts</dir>"},
      {"missing", true, nullptr},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(file);
    if (c.config != nullptr) std::ofstream(file) << c.config;
    testing::ScopedEnv configFile("FONTCONFIG_FILE",
                                  c.named ? std::optional(file.string()) : std::nullopt);
    const auto want = fullSortedSearch();
    if (!want) {
      std::cout << "no Chinese font for " << c.name << "; skipped\n";
      continue;
    }
    const auto list = chineseFontCandidates();
    ASSERT_FALSE(list.empty()) << c.name;
    EXPECT_EQ(list.front().path, want->path) << c.name;
    EXPECT_EQ(list.front().faceIndex, want->faceIndex) << c.name;
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace brivon::platform
