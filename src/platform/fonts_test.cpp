#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif

#include "support/env.h"

namespace brivon::platform {
namespace {

// Sets or clears BRIVON_FONT_FILES for one test and restores it afterwards.
struct FontListEnv : testing::ScopedEnv {
  explicit FontListEnv(const char* value)
      : ScopedEnv("BRIVON_FONT_FILES", value ? std::optional<std::string>(value) : std::nullopt) {}
};

TEST(ChineseFontCandidates, TheEnvironmentListReplacesTheSearch) {
  struct Case {
    const char* value;
    std::vector<FontCandidate> want;
  } cases[] = {
#ifdef _WIN32
      // ';' as in PATH: ':' belongs to the drive letter.
      {"", {}},
      {"C:\\a\\x.ttf", {{"C:\\a\\x.ttf", 0}}},
      {"C:\\a\\x.ttf;D:\\b\\y.ttc", {{"C:\\a\\x.ttf", 0}, {"D:\\b\\y.ttc", 0}}},
      {";C:\\a\\x.ttf;;", {{"C:\\a\\x.ttf", 0}}},
#else
      {"", {}},
      {"/a/x.ttf", {{"/a/x.ttf", 0}}},
      {"/a/x.ttf:/b/y.ttc", {{"/a/x.ttf", 0}, {"/b/y.ttc", 0}}},
      {":/a/x.ttf::", {{"/a/x.ttf", 0}}},
#endif
  };
  for (const auto& c : cases) {
    FontListEnv env(c.value);
    EXPECT_EQ(chineseFontCandidates(), c.want) << c.value;
  }
}

#ifdef _WIN32
TEST(ChineseFontCandidates, TheSystemFontsFolderInOrder) {
  FontListEnv env(nullptr);
  const std::vector<FontCandidate> want = {{"C:\\Windows\\Fonts\\msyh.ttc", 0},
                                           {"C:\\Windows\\Fonts\\msyhbd.ttc", 0},
                                           {"C:\\Windows\\Fonts\\simhei.ttf", 0},
                                           {"C:\\Windows\\Fonts\\simsun.ttc", 0}};
  EXPECT_EQ(chineseFontCandidates(), want);
}
#else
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
#endif

}  // namespace
}  // namespace brivon::platform
