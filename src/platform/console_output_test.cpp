#include "platform/console_output.h"

#include <gtest/gtest.h>

namespace brivon::platform {
namespace {

TEST(CompleteUtf8Prefix, HoldsBackOnlyAnUnfinishedCharacter) {
  EXPECT_EQ(completeUtf8Prefix(""), 0u);
  EXPECT_EQ(completeUtf8Prefix("ab\n"), 3u);
  const std::string zhong = "中";  // E4 B8 AD
  EXPECT_EQ(completeUtf8Prefix("a" + zhong), 4u);
  EXPECT_EQ(completeUtf8Prefix("a" + zhong.substr(0, 1)), 1u);
  EXPECT_EQ(completeUtf8Prefix("a" + zhong.substr(0, 2)), 1u);
  const std::string check = "✅";  // E2 9C 85
  EXPECT_EQ(completeUtf8Prefix(check + check.substr(0, 2)), 3u);
  const std::string emoji = "📝";  // F0 9F 93 9D
  EXPECT_EQ(completeUtf8Prefix(emoji.substr(0, 3)), 0u);
  EXPECT_EQ(completeUtf8Prefix(emoji), 4u);
  // Stray continuation bytes are passed on, not waited for.
  EXPECT_EQ(completeUtf8Prefix("\x80\x80\x80\x80\x80"), 5u);
}

}  // namespace
}  // namespace brivon::platform
