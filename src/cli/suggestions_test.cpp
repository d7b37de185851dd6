/*
 * Tables of cases for the edit distance and for the name filter built on it, including the limits
 * where a name stops being close.
 */
#include "cli/suggestions.h"

#include <gtest/gtest.h>

namespace brivon::cli {
namespace {

TEST(EditDistance, CountsByteEditsIgnoringAsciiCase) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t distance;
  };
  const Case cases[] = {
      {"", "", 0},
      {"list", "list", 0},
      {"LIST", "list", 0},
      {"lst", "list", 1},
      {"lsit", "list", 2},
      {"", "get", 3},
      {"get", "", 3},
      {"stop", "start", 3},
      {"lst", "get", 2},
      {"kitten", "sitting", 3},
      // A Chinese character is three bytes, so one changed character is three edits.
      {"列表", "列出", 3},
  };
  // Distance is symmetric, so each pair is also checked with its words swapped.
  for (const auto& c : cases) {
    EXPECT_EQ(editDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(editDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
  }
}

// "lst" reaches get with two substitutions, l to g and s to e, just inside the limit. "signups" is
// three deletions from sign and begins no name, so nothing is returned. Results keep the order of
// `names`.
TEST(CloseNames, KeepsNamesWithinTwoEditsOrStartingWithTheWord) {
  const std::vector<std::string> names = {"completion", "copy", "create",     "get",
                                          "list",       "sign", "sign-clear", "sign-del"};
  struct Case {
    const char* typed;
    std::vector<std::string> close;
  };
  const Case cases[] = {
      {"lst", {"get", "list"}},
      {"LIST", {"list"}},
      {"creat", {"create"}},
      {"co", {"completion", "copy"}},
      {"Sign-", {"sign", "sign-clear", "sign-del"}},
      {"sing", {"sign"}},
      {"nosuch", {}},
      {"signups", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(closeNames(c.typed, names), c.close) << c.typed;
}

}  // namespace
}  // namespace brivon::cli
