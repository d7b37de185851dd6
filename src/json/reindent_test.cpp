/*
 * Checks reindent in three ways: exact layouts from a table, a round trip through the parser, and
 * input it must refuse or merely survive. The table pins the spelling of numbers and the order of
 * keys as well as the line breaks. The round trip shows that the new layout changes no content.
 */
#include "json/reindent.h"

#include <string>

#include <gtest/gtest.h>

#include "json/json.h"

namespace brivon::json {
namespace {

struct ReindentCase {
  const char* name;
  std::string raw;
  std::string expected;
};

TEST(Reindent, LaysOutTheBytesWithoutReformattingThem) {
  const ReindentCase cases[] = {
      {"scalar number kept as spelled", "1.50e3", "1.50e3"},
      {"string kept with its escapes", R"("a\u003cb\"c")", R"("a\u003cb\"c")"},
      {"null", "null", "null"},
      {"empty containers", R"({"a":[],"b":{ },"c":[ ]})",
       "{\n  \"a\": [],\n  \"b\": {},\n  \"c\": []\n}"},
      {"keys in the order received, numbers as received",
       R"({"z":13800138000,"a":1.0,"m":-0,"big":12345678901234567890})",
       "{\n  \"z\": 13800138000,\n  \"a\": 1.0,\n  \"m\": -0,\n  \"big\": 12345678901234567890\n}"},
      {"nested, with the service's whitespace dropped",
       "{ \"list\" : [ {\"id\":1} , 2 ],\n\t\"total\":2 }",
       "{\n  \"list\": [\n    {\n      \"id\": 1\n    },\n    2\n  ],\n  \"total\": 2\n}"},
      {"structural characters inside strings are text", R"(["a,b:{[","\\",""])",
       "[\n  \"a,b:{[\",\n  \"\\\\\",\n  \"\"\n]"},
      {"non-ASCII unchanged", R"({"名称":"周末聚餐"})", "{\n  \"名称\": \"周末聚餐\"\n}"},
      {"invalid UTF-8 repaired", "[\"a\xFF\"]", "[\n  \"a\xEF\xBF\xBD\"\n]"},
  };
  for (const auto& c : cases) {
    auto out = reindent(c.raw);
    ASSERT_TRUE(out.ok()) << c.name << ": " << out.message();
    EXPECT_EQ(*out, c.expected) << c.name;
  }
}

TEST(Reindent, OutputReadsBackAsTheSameDocument) {
  // The sign_info string itself holds JSON text, so its brackets and escaped quotes have to pass
  // through without being laid out.
  const std::string raw =
      R"({"pageInfo":{"list":[{"id":1,"sign_info":"[{\"fieldName\":\"x\"}]"}],"total":1},)"
      R"("fieldList":[],"e":1e-7})";
  auto out = reindent(raw);
  ASSERT_TRUE(out.ok());
  auto back = parseDocument(*out);
  ASSERT_TRUE(back.ok()) << *out;
  // Both sides go through the same parser and writer, so differences in whitespace drop out and
  // only content and key order are compared.
  EXPECT_EQ(write(*back), write(*parseDocument(raw)));
}

TEST(Reindent, RefusesNestingBeyondTheLimitAndNeverCrashesOnBadText) {
  // One level more than the limit. The call below closes every bracket, so depth is the only
  // reason left to fail.
  const std::string deep(kMaxDepth + 1, '[');
  EXPECT_FALSE(reindent(deep + std::string(kMaxDepth + 1, ']')).ok());
  // In turn: depth below zero, an unterminated string, an escape at the very end, separators with
  // no values, and no text at all.
  for (const char* bad : {"]]]", "{\"a", "\"\\", "[,:", ""}) {
    auto out = reindent(bad);
    (void)out;  // any text or error will do; it must simply return
  }
}

}  // namespace
}  // namespace brivon::json
