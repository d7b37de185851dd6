/*
 * Spot checks of trimming, counting, padding and decoding, with Chinese text to tell bytes,
 * characters and columns apart.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace brivon::text {
namespace {

TEST(Text, TrimSpaceHandlesUnicodeBlanks) {
  EXPECT_EQ(trimSpace("  a b \r\n"), "a b");
  EXPECT_EQ(trimSpace("\u3000备注\u3000"), "备注");
  EXPECT_EQ(trimSpace("\u00a0x\u2003"), "x");
  EXPECT_EQ(trimSpace(" \t "), "");
  EXPECT_EQ(trimSpace("名"), "名");
}

TEST(Text, WidthsCountCharactersOrColumns) {
  EXPECT_EQ(charCount("姓名"), 2u);
  // Two wide characters and two narrow ones: 2 * 2 + 2 = 6.
  EXPECT_EQ(displayWidth("姓名ab"), 6u);
  EXPECT_EQ(padRight("姓名", 12), "姓名          ");
  EXPECT_EQ(padRight("toolongname!!", 4), "toolongname!!");
  EXPECT_EQ(padRightDisplay("登录", 6), "登录  ");
}

TEST(Text, InvalidUtf8DecodesAsReplacement) {
  std::string s =
      "\xff"
      "a";
  std::size_t i = 0;
  EXPECT_EQ(decodeUtf8(s, i), 0xFFFDu);
  // Only the bad byte is consumed, which leaves "a" to be decoded next.
  EXPECT_EQ(i, 1u);
  std::string out;
  appendUtf8(out, 0x4E2D);
  EXPECT_EQ(out, "中");
}

}  // namespace
}  // namespace brivon::text
