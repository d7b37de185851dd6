// The fonts every Chinese Windows has, in the order they are tried.
#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "support/font_list_env.h"

namespace brivon::platform {
namespace {

TEST(ChineseFontCandidates, TheSystemFontsFolderInOrder) {
  FontListEnv env(nullptr);
  const std::vector<FontCandidate> want = {{"C:\\Windows\\Fonts\\msyh.ttc", 0},
                                           {"C:\\Windows\\Fonts\\msyhbd.ttc", 0},
                                           {"C:\\Windows\\Fonts\\simhei.ttf", 0},
                                           {"C:\\Windows\\Fonts\\simsun.ttc", 0}};
  EXPECT_EQ(chineseFontCandidates(), want);
}

}  // namespace
}  // namespace brivon::platform
