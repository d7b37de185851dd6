/*
 * Pins down how answers are split and the exact JSON text written for options, so a change in
 * trimming, numbering, key order or escaping fails here.
 */
#include "cmd/wizard/choice_options.h"

#include <gtest/gtest.h>

namespace brivon::cmd::wizard {
namespace {

// Leaves out the sort numbers, so a test can compare all texts at once and check places
// separately.
std::vector<std::string> valuesOf(const std::vector<TypedOption>& options) {
  std::vector<std::string> values;
  for (const TypedOption& o : options) values.push_back(o.value);
  return values;
}

TEST(SplitOptions, KeepsEveryPieceTrimmed) {
  const auto options = splitOptions(" A ,,B，C ");
  EXPECT_EQ(valuesOf(options), (std::vector<std::string>{"A", "", "B，C"}));
  EXPECT_EQ(options[2].sort, 2);
  EXPECT_EQ(valuesOf(splitOptions("")), (std::vector<std::string>{""}));
}

TEST(SplitNonEmptyOptions, DropsEmptyPiecesButKeepsPlaces) {
  // The four pieces are numbered 0 to 3 before the empty ones at 1 and 3 go.
  const auto options = splitNonEmptyOptions("A,, B ,");
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0].value, "A");
  EXPECT_EQ(options[0].sort, 0);
  EXPECT_EQ(options[1].value, "B");
  EXPECT_EQ(options[1].sort, 2);
  EXPECT_TRUE(splitNonEmptyOptions(" , ").empty());
}

TEST(OptionContent, KeysInByteOrder) {
  EXPECT_EQ(optionContentWithSort(splitOptions("男,女"), {-1, 5}),
            R"([{"maxNum":-1,"sort":0,"value":"男"},{"maxNum":5,"sort":1,"value":"女"}])");
  EXPECT_EQ(optionContentWithQuotas({"A", "B&C"}, {-1, 8}),
            R"([{"maxNum":-1,"value":"A"},{"maxNum":8,"value":"B\u0026C"}])");
  EXPECT_EQ(optionContentWithQuotas({}, {}), "[]");
}

}  // namespace
}  // namespace brivon::cmd::wizard
