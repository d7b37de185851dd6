/*
 * Runs chineseFontCandidates() against a table of list values and compares whole results, so order
 * and face index count as well as paths.
 */
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "support/font_list_env.h"

namespace brivon::platform {
namespace {

TEST(ChineseFontCandidates, TheEnvironmentListReplacesTheSearch) {
  struct Case {
    const char* value;
    std::vector<FontCandidate> want;
  };
  // ';' on Windows as in PATH: ':' belongs to the drive letter.
  const std::vector<Case> windowsCases = {
      {"", {}},
      {"C:\\a\\x.ttf", {{"C:\\a\\x.ttf", 0}}},
      {"C:\\a\\x.ttf;D:\\b\\y.ttc", {{"C:\\a\\x.ttf", 0}, {"D:\\b\\y.ttc", 0}}},
      {";C:\\a\\x.ttf;;", {{"C:\\a\\x.ttf", 0}}},
  };
  // An empty value expects an empty list, not the system's fonts; stray separators add no entries,
  // so ":/a/x.ttf::" gives one.
  const std::vector<Case> posixCases = {
      {"", {}},
      {"/a/x.ttf", {{"/a/x.ttf", 0}}},
      {"/a/x.ttf:/b/y.ttc", {{"/a/x.ttf", 0}, {"/b/y.ttc", 0}}},
      {":/a/x.ttf::", {{"/a/x.ttf", 0}}},
  };
  const std::vector<Case>& cases = kWindows ? windowsCases : posixCases;
  for (const auto& c : cases) {
    // Lives for one pass, so each case gets its own value.
    FontListEnv env(c.value);
    EXPECT_EQ(chineseFontCandidates(), c.want) << c.value;
  }
}

}  // namespace
}  // namespace brivon::platform
