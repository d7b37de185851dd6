/*
 * Runs tables of typed answers through the lenient readers and through the checks built on them.
 * The reader tables fix the value alone, where unreadable text and a typed 0 give the same result.
 * The check tables also fix the reason, which is what tells those two apart. Each loop adds the
 * answer to its failure message and goes on after a mismatch, so one run reports every wrong row.
 */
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
  // Twenty nines exceed the int64 maximum, which has 19 digits, so the value is clamped to the
  // limit on the side of its sign. A lone "-" has no digits left after the sign and reads as 0.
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
  // These fail on both sides of the range: "2.0" and "abc" read as 0 and fall below 1, while the
  // twenty nines clamp to the int64 maximum and lie above 3.
  for (const char* bad : {"0", "4", "-1", "abc", "", "2.0", "99999999999999999999"}) {
    EXPECT_FALSE(readPosition(bad, 3).has_value()) << bad;
  }
  // With a count of 0 the range is empty, so even 1 is refused.
  EXPECT_FALSE(readPosition("1", 0).has_value());
}

TEST(ReadPrice, DecimalsReadTextIsZeroNonFiniteIsRefused) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // "0x10" must give 0 because the syntax check comes before strtod, which would read it as 16.
  // "1e" has no exponent digits and is also 0. "1e-400" is too small for a double and becomes a
  // finite 0, whereas "1e999" overflows to infinity and gives nullopt.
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

TEST(CheckWholeNumber, RefusesTextAndNumbersOutsideTheRange) {
  struct Case {
    const char* text;
    // A reference is enough because the rules are namespace-scope constants that outlive the
    // table.
    const WholeNumberRule& rule;
    std::int64_t value;
    std::string_view problem;
  };
  // "x" under kCheckTimesRule reads as 0, which lies inside that rule's range, so only the digit
  // check can refuse it. 2147483648 is one above kMaxCount and comes back unclamped beside its
  // reason.
  const Case cases[] = {
      {"-1", kQuotaRule, -1, ""},
      {"0", kQuotaRule, 0, ""},
      {"10", kQuotaRule, 10, ""},
      {"+7", kQuotaRule, 7, ""},
      {"2147483647", kQuotaRule, 2147483647, ""},
      {"abc", kQuotaRule, 0, kQuotaRule.notInRange},
      {"", kQuotaRule, 0, kQuotaRule.notInRange},
      {"-2", kQuotaRule, -2, kQuotaRule.notInRange},
      {"1.5", kQuotaRule, 0, kQuotaRule.notInRange},
      {"2147483648", kQuotaRule, 2147483648, kNumberTooLarge},
      {"99999999999999999999", kQuotaRule, std::numeric_limits<std::int64_t>::max(),
       kNumberTooLarge},
      {"0", kStockRule, 0, ""},
      {"999", kStockRule, 999, ""},
      {"12.345", kStockRule, 0, kStockRule.notInRange},
      {"-1", kStockRule, -1, kStockRule.notInRange},
      {"1", kMinBuyRule, 1, ""},
      {"0", kMinBuyRule, 0, kMinBuyRule.notInRange},
      {"0", kMaxBuyRule, 0, kMaxBuyRule.notInRange},
      {"0", kCheckTimesRule, 0, ""},
      {"x", kCheckTimesRule, 0, kCheckTimesRule.notInRange},
  };
  for (const Case& c : cases) {
    const prompt::Checked<std::int64_t> checked = checkWholeNumber(c.text, c.rule);
    EXPECT_EQ(checked.value, c.value) << c.text;
    EXPECT_EQ(checked.problem, c.problem) << c.text;
  }
}

TEST(CheckPrice, RefusesTextNonFiniteAndNegativePrices) {
  struct Case {
    const char* text;
    double value;
    std::string_view problem;
  };
  // Text and non-finite answers come back as 0, the same value as a valid free price, so only the
  // reason separates them. Negative prices keep the value that was read.
  const Case cases[] = {
      {"99.9", 99.9, ""},
      {"0", 0.0, ""},
      {".5", 0.5, ""},
      {"1e3", 1000.0, ""},
      {"abc", 0.0, kPriceNotANumber},
      {"", 0.0, kPriceNotANumber},
      {"1,5", 0.0, kPriceNotANumber},
      {"inf", 0.0, kPriceNotFinite},
      {"NaN", 0.0, kPriceNotFinite},
      {"1e999", 0.0, kPriceNotFinite},
      {"-3", -3.0, kNegativePrice},
      {"-0.01", -0.01, kNegativePrice},
  };
  for (const Case& c : cases) {
    const prompt::Checked<double> checked = checkPrice(c.text);
    EXPECT_EQ(checked.value, c.value) << c.text;
    EXPECT_EQ(checked.problem, c.problem) << c.text;
  }
}

}  // namespace
}  // namespace brivon::cmd::wizard
