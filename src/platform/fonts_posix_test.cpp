// fontconfig's choice of a font for Chinese, checked against what the font
// file itself covers.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/fonts.h"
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

}  // namespace
}  // namespace brivon::platform
