/*
 * Checks rawMember against a table of texts and keys, then against text cut off at awkward points.
 * The table compares the returned bytes exactly, so whitespace, escapes and number spelling inside
 * a value must survive. A key that appears only in a nested object or as a string value must not
 * be found.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "json/json.h"

namespace brivon::json {
namespace {

struct RawCase {
  const char* name;
  std::string text;
  std::string key;
  // Empty when the lookup has to report no such member.
  std::optional<std::string> expected;
};

TEST(RawMember, FindsTheExactBytesOfATopLevelValue) {
  const RawCase cases[] = {
      {"nested container", R"({"a":1,"data":{"x":[1,2],"y":"}"}})", "data",
       R"({"x":[1,2],"y":"}"})"},
      {"strings holding braces and quotes", R"({"s":"}{\"","data":"a\"}b","t":"]"})", "data",
       R"("a\"}b")"},
      {"key ignores letter case", R"({"DATA":5})", "data", "5"},
      {"last matching key wins", R"({"data":1,"x":2,"Data":[3]})", "data", "[3]"},
      {"escaped key is decoded", R"({"d\u0061ta":7})", "data", "7"},
      {"whitespace kept inside, trimmed outside", "{ \"data\" :  [ 1 ,\n 2 ]  , \"x\":1 }", "data",
       "[ 1 ,\n 2 ]"},
      {"literal at the end", R"({"x":"data","data":null})", "data", "null"},
      {"number", R"({"data":-1.5e3})", "data", "-1.5e3"},
      {"invalid bytes returned raw", "{\"data\":\"\xff\"}", "data", "\"\xff\""},
      {"absent", R"({"x":1})", "data", std::nullopt},
      {"only nested", R"({"x":{"data":1}})", "data", std::nullopt},
      {"key text as a value", R"({"x":"data"})", "data", std::nullopt},
      {"empty object", "{}", "data", std::nullopt},
      {"array", R"([{"data":1}])", "data", std::nullopt},
      {"string", R"("data")", "data", std::nullopt},
  };
  for (const auto& c : cases) {
    // The result is a view into c.text, which the table keeps alive through the checks below.
    const auto got = rawMember(c.text, c.key);
    if (c.expected) {
      ASSERT_TRUE(got.has_value()) << c.name;
      EXPECT_EQ(std::string(*got), *c.expected) << c.name;
    } else {
      EXPECT_FALSE(got.has_value()) << c.name;
    }
  }
}

TEST(RawMember, MalformedTextIsNotFoundRatherThanOverrun) {
  for (const char* text : {"{", "{\"data\"", "{\"data\":", "{\"data\":\"abc", "{\"data\":[1,",
                           "{\"a\\", "{\"a\\u12"}) {
    EXPECT_FALSE(rawMember(text, "data").has_value()) << text;
  }
}

}  // namespace
}  // namespace brivon::json
