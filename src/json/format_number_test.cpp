/*
 * Checks the two spellings of a number, formatNumber() for JSON and textForm() for messages, with
 * tables of expected texts and a read-back over many bit patterns.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "json/json.h"

namespace brivon::json {
namespace {

struct NumberCase {
  double value;
  const char* expected;
};

// Values on both sides of each limit: 0.000001 is still plain and 1e-7 is not;
// 999999999999999900000 is plain and 1e21 is not.
TEST(FormatNumber, LaysOutLikeEcmaScript) {
  const NumberCase cases[] = {
      {0.0, "0"},
      {-1.5, "-1.5"},
      {45480, "45480"},
      {9.9, "9.9"},
      {100, "100"},
      {123.456, "123.456"},
      {0.1 + 0.2, "0.30000000000000004"},
      {0.000001, "0.000001"},
      {0.0000015, "0.0000015"},
      {1716000000000, "1716000000000"},
      {9007199254740993.0, "9007199254740992"},  // 2^53+1 is not a double
      {123456789012345680000.0, "123456789012345680000"},
      {999999999999999900000.0, "999999999999999900000"},
      {1e21, "1e+21"},
      {1.2345e25, "1.2345e+25"},
      {1e100, "1e+100"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {1e-7, "1e-7"},
      {-1e-7, "-1e-7"},
      {1.5e-10, "1.5e-10"},
      {5e-324, "5e-324"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value), c.expected) << c.expected;
  }
}

TEST(FormatNumber, NegativeZeroReadsBackEqual) {
  const std::string s = formatNumber(-0.0);
  // -0.0 and 0.0 compare equal, so only the text check below sees the sign.
  EXPECT_EQ(std::strtod(s.c_str(), nullptr), 0.0);
  EXPECT_EQ(s, "-0");
}

TEST(FormatNumber, EveryDoubleReadsBackTheSame) {
  // Bit patterns spread over the whole finite range, from a fixed LCG.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 20000; ++i) {
    // Unsigned arithmetic wraps, so every run tests the same sequence.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    double d;
    std::memcpy(&d, &state, sizeof d);
    // Infinities and NaNs are written as null and cannot be read back.
    if (!std::isfinite(d)) continue;
    const std::string s = formatNumber(d);
    ASSERT_EQ(std::strtod(s.c_str(), nullptr), d) << s;
  }
}

struct TextCase {
  Value value;
  const char* expected;
};

// Here the exponent form starts at 1e6 and has at least two digits. A bare string stays unescaped,
// while arrays and objects come out as JSON text.
TEST(TextForm, PrintsLikePercentV) {
  const TextCase cases[] = {
      {"abc", "abc"},
      {"", ""},
      {"<&>", "<&>"},
      {45480.0, "45480"},
      {9.9, "9.9"},
      {123456.0, "123456"},
      {1e6, "1e+06"},
      {1234567.0, "1.234567e+06"},
      {1716000000000.0, "1.716e+12"},
      {1e21, "1e+21"},
      {1e100, "1e+100"},
      {0.0001, "0.0001"},
      {1.5e-5, "1.5e-05"},
      {-2.5, "-2.5"},
      {0.0, "0"},
      {std::int64_t{1000000}, "1000000"},  // built in code, not read: stays an integer
      {true, "true"},
      {false, "false"},
      {nullptr, "<nil>"},
      {Value::parse(R"({"b":1,"a":"<"})"), R"({"a":"\u003c","b":1})"},
      {Value::parse(R"([1.5,"x"])"), R"([1.5,"x"])"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textForm(c.value), c.expected) << c.expected;
  }
  // Picks the pointer overload, the missing value; in the table nullptr became a null Value.
  EXPECT_EQ(textForm(nullptr), "<nil>");
}

}  // namespace
}  // namespace brivon::json
