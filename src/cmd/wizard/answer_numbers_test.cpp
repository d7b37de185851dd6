#include "cmd/wizard/answer_numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace brivon::cmd::wizard {
namespace {

TEST(ReadWholeNumber, SignAndDigitsOnlyOtherwiseZero) {
  struct Case {
    const char* text;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"999", 999},
      {"-1", -1},
      {"+7", 7},
      {"007", 7},
      {"", 0},
      {"abc", 0},
      {"1.5", 0},
      {"12a", 0},
      {"-", 0},
      {"１２", 0},  // full-width digits are no number
      {"99999999999999999999", std::numeric_limits<std::int64_t>::max()},
      {"-99999999999999999999", std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(readWholeNumber(c.text), c.expected) << c.text;
}

TEST(ReadPosition, OneToCountOnly) {
  EXPECT_EQ(readPosition("1", 3), 1u);
  EXPECT_EQ(readPosition("3", 3), 3u);
  EXPECT_EQ(readPosition("+2", 3), 2u);
  for (const char* bad : {"0", "4", "-1", "abc", "", "2.0", "99999999999999999999"}) {
    EXPECT_FALSE(readPosition(bad, 3).has_value()) << bad;
  }
  EXPECT_FALSE(readPosition("1", 0).has_value());
}

TEST(ReadPrice, DecimalsReadTextIsZeroNonFiniteIsRefused) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"9.9", 9.9},
      {"0", 0.0},
      {"-3", -3.0},
      {"+2.5", 2.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1E-2", 0.01},
      {"abc", 0.0},
      {"", 0.0},
      {"1,5", 0.0},
      {"0x10", 0.0},
      {"1e", 0.0},
      {".", 0.0},
      {"1e-400", 0.0},
      {"inf", std::nullopt},
      {"-Inf", std::nullopt},
      {"+infinity", std::nullopt},
      {"NaN", std::nullopt},
      {"1e999", std::nullopt},
      {"-1e400", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readPrice(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace brivon::cmd::wizard
