// The journal's cut of long texts.
#include "sandbox/admin/admin.h"

#include <gtest/gtest.h>

namespace brivon::sandbox {
namespace {

TEST(Utf8Prefix, CutsBeforeASequenceThatWouldCrossTheLimit) {
  const struct Case {
    std::string text;
    std::size_t max;
    std::size_t want;
  } cases[] = {
      {"abc", 5, 3},                          // fits
      {"abc", 3, 3},                          // fits exactly
      {"abcdef", 4, 4},                       // ASCII cut anywhere
      {"ab\xC3\xA9z", 3, 2},                  // inside a 2-byte é
      {"ab\xC3\xA9z", 4, 4},                  // right after it
      {"a\xE4\xB8\xAD", 2, 1},                // inside 中, after its lead byte
      {"a\xE4\xB8\xAD", 3, 1},                // inside 中, after two bytes
      {"a\xE4\xB8\xADz", 4, 4},               // right after 中
      {"\xF0\x9F\x98\x80x", 3, 0},            // inside a 4-byte emoji
      {"x\x80\x80\x80\x80\x80y", 4, 4},       // stray continuation bytes: cut where it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8Prefix(c.text, c.max), c.want) << c.text << " max " << c.max;
  }
}

}  // namespace
}  // namespace brivon::sandbox
