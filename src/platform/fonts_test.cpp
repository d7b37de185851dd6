#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <fontconfig/fontconfig.h>

namespace brivon::platform {
namespace {

// Sets or clears BRIVON_FONT_FILES for one test and restores it afterwards.
class FontListEnv {
 public:
  explicit FontListEnv(const char* value) {
    if (const char* old = std::getenv(kName)) saved_ = old;
    if (value) {
      ::setenv(kName, value, 1);
    } else {
      ::unsetenv(kName);
    }
  }
  ~FontListEnv() {
    if (saved_) {
      ::setenv(kName, saved_->c_str(), 1);
    } else {
      ::unsetenv(kName);
    }
  }

 private:
  static constexpr const char* kName = "BRIVON_FONT_FILES";
  std::optional<std::string> saved_;
};

TEST(ChineseFontCandidates, TheEnvironmentListReplacesTheSearch) {
  struct Case {
    const char* value;
    std::vector<FontCandidate> want;
  } cases[] = {
      {"", {}},
      {"/a/x.ttf", {{"/a/x.ttf", 0}}},
      {"/a/x.ttf:/b/y.ttc", {{"/a/x.ttf", 0}, {"/b/y.ttc", 0}}},
      {":/a/x.ttf::", {{"/a/x.ttf", 0}}},
  };
  for (const auto& c : cases) {
    FontListEnv env(c.value);
    EXPECT_EQ(chineseFontCandidates(), c.want) << c.value;
  }
}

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
