/*
 * Checks the flag value parsers and the quoting helper against tables of inputs. Accepted integers
 * are compared by value, refused ones by their exact message. The parser loops assert the outcome
 * before reading the value or the message, and a failed ASSERT leaves its test, so the cases after
 * it do not run.
 */
#include "cli/value_syntax.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace brivon::cli {
namespace {

constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();

struct IntegerCase {
  const char* input;
  std::int64_t value;
};

// A leading 0 is an octal prefix: 017 is 1*8+7 = 15. The last four cases sit on the limits. The
// magnitude of kMin is one more than kMax, so it cannot be read as a positive int64 first and
// negated afterwards.
TEST(ParseInteger, ReadsEveryBaseAndSign) {
  const IntegerCase cases[] = {
      {"0", 0},
      {"106", 106},
      {"+7", 7},
      {"-5", -5},
      {"-0", 0},
      {"0x1F", 31},
      {"0X1f", 31},
      {"-0x10", -16},
      {"017", 15},
      {"0o17", 15},
      {"0O17", 15},
      {"0b101", 5},
      {"0B11", 3},
      {"1_000", 1000},
      {"0x_1F", 31},
      {"0_7", 7},
      {"0b1_0", 2},
      {"9223372036854775807", kMax},
      {"-9223372036854775808", kMin},
      {"0x7fffffffffffffff", kMax},
      {"-0x8000000000000000", kMin},
  };
  for (const auto& c : cases) {
    auto parsed = parseInteger(c.input);
    ASSERT_TRUE(parsed.ok()) << c.input << ": " << parsed.message();
    EXPECT_EQ(*parsed, c.value) << c.input;
  }
}

struct RejectCase {
  const char* input;
  const char* message;
};

// 08 fails because its leading 0 makes it octal. 18446744073709551616 and 0x10000000000000000 are
// both 2^64, which would wrap to 0 in an unsigned 64-bit sum.
TEST(ParseInteger, RejectsMalformedAndOversizedNumbers) {
  const RejectCase cases[] = {
      {"", "invalid syntax"},
      {"+", "invalid syntax"},
      {"-", "invalid syntax"},
      {"abc", "invalid syntax"},
      {"12.5", "invalid syntax"},
      {" 1", "invalid syntax"},
      {"1 ", "invalid syntax"},
      {"+-1", "invalid syntax"},
      {"08", "invalid syntax"},
      {"0x", "invalid syntax"},
      {"0b", "invalid syntax"},
      {"0b2", "invalid syntax"},
      {"0xg", "invalid syntax"},
      {"_1", "invalid syntax"},
      {"1_", "invalid syntax"},
      {"1__0", "invalid syntax"},
      {"0x1_", "invalid syntax"},
      {"1e3", "invalid syntax"},
      {"9223372036854775808", "value out of range"},
      {"-9223372036854775809", "value out of range"},
      {"18446744073709551616", "value out of range"},
      {"0x10000000000000000", "value out of range"},
  };
  for (const auto& c : cases) {
    auto parsed = parseInteger(c.input);
    // The value is streamed only when the parse succeeded against expectation, so *parsed is there
    // to read.
    ASSERT_FALSE(parsed.ok()) << '"' << c.input << "\" gave " << *parsed;
    EXPECT_EQ(parsed.message(), c.message) << c.input;
  }
}

// Letter case is not simply ignored: tRUE fails, and so does true after a space.
TEST(ParseSwitch, AcceptsExactlyTheTrueAndFalseSpellings) {
  for (const char* on : {"1", "t", "T", "TRUE", "true", "True"}) {
    auto parsed = parseSwitch(on);
    ASSERT_TRUE(parsed.ok()) << on;
    EXPECT_TRUE(*parsed) << on;
  }
  for (const char* off : {"0", "f", "F", "FALSE", "false", "False"}) {
    auto parsed = parseSwitch(off);
    ASSERT_TRUE(parsed.ok()) << off;
    EXPECT_FALSE(*parsed) << off;
  }
  for (const char* bad : {"", "yes", "no", "tRUE", "on", "2", " true"}) {
    auto parsed = parseSwitch(bad);
    ASSERT_FALSE(parsed.ok()) << bad;
    EXPECT_EQ(parsed.message(), "invalid syntax");
  }
}

// "\xff" and "a" are separate literals because the hex escape would take the a as another digit.
// The last input is a correctly encoded U+FFFD and stays, unlike the lone byte 0xff.
TEST(DoubleQuoted, EscapesWhatWouldBreakTheLineButKeepsChinese) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"abc", R"("abc")"},
      {"周末聚餐", "\"周末聚餐\""},
      {R"(a"b\c)", R"("a\"b\\c")"},
      {"a\nb\tc", R"("a\nb\tc")"},
      {std::string("\x01\x7f", 2), R"("\x01\x7f")"},
      {"\xff"
       "a",
       R"("\xffa")"},
      {"\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(doubleQuoted(input), expected) << input;
}

}  // namespace
}  // namespace brivon::cli
