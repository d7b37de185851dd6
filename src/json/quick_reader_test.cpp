#include "json/quick_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "json/json.h"

namespace brivon::json {
namespace {

// The quick reader's string, or nullopt where it is not sure.
std::optional<std::string> quickString(std::string_view text) {
  QuickReader reader(text);
  std::string_view out;
  if (!reader.readString(out) || !reader.atEnd()) return std::nullopt;
  return std::string(out);
}

TEST(QuickReaderStrings, ReadsWhatTheDocumentParserReads) {
  for (const char* text : {
           R"("")", R"("周末聚餐 Weekend")", R"("a\"b\\c\/d\b\f\n\r\t")",
           R"("\u00e9\u4E2D\ud83d\ude00")",  // BMP, upper-case hex, a surrogate pair
           R"("\u0000")",                    // an escaped NUL is a character
           "\"\x7F\"",                       // DEL needs no escape
           "\"\xF0\x9F\x98\x80\"",           // four-byte sequence
       }) {
    const auto expected = parseDocument(text);
    ASSERT_TRUE(expected.ok()) << text;
    EXPECT_EQ(quickString(text), expected->get<std::string>()) << text;
  }
}

// Strings are passed over eight bytes at a time: a byte that needs a look
// is found at every place within and across those words, in long strings
// too, and passing over (passValue) lets the bytes above 0x7F through.
TEST(QuickReaderStrings, FindsEveryByteThatNeedsALookWhereverItStands) {
  struct Piece {
    const char* text;  // put into a run of plain bytes
    bool read;         // the quick reader reads it (else it is not sure)
    bool passed;       // passValue passes over it
  };
  const Piece pieces[] = {
      {R"(\")", true, true}, {R"(\n)", true, true}, {"\xE4\xB8\xAD", true, true},
      {"\x1F", false, false}, {"\x01", false, false},  {"\xFF", false, true},
      {"\x7F", true, true},   {"\x20", true, true},
  };
  for (const Piece& p : pieces) {
    for (std::size_t before = 0; before <= 40; ++before) {
      const std::string text =
          "\"" + std::string(before, 'a') + p.text + std::string(45 - before, 'b') + "\"";
      SCOPED_TRACE(text);
      const auto quick = quickString(text);
      EXPECT_EQ(quick.has_value(), p.read);
      if (quick) {
        const auto expected = parseDocument(text);
        ASSERT_TRUE(expected.ok());
        EXPECT_EQ(*quick, expected->get<std::string>());
      }
      QuickReader reader(text);
      EXPECT_EQ(reader.passValue(0) && reader.atEnd(), p.passed);
    }
  }
}

TEST(QuickReaderStrings, LeavesTheUnusualToTheDocumentPath) {
  for (const char* text : {
           "\"a\xFF\"",             // invalid byte: repaired to U+FFFD elsewhere
           "\"\xC0\xAF\"",          // overlong
           "\"\xED\xA0\x80\"",      // an encoded surrogate
           "\"\xF4\x90\x80\x80\"",  // past U+10FFFF
           "\"\xE4\xB8\"",          // cut short
           R"("\ud800")",           // unpaired high surrogate
           R"("\udc00x")",          // unpaired low surrogate
           R"("\ud800\u0041")",     // high surrogate before a non-surrogate
           R"("\x")",               // unknown escape
           R"("\u12G4")",           // bad hex
           "\"a\nb\"",              // raw control character
           R"("open)",              // no closing quote
           R"("trailing\)",
       }) {
    EXPECT_EQ(quickString(text), std::nullopt) << text;
  }
}

TEST(QuickReaderStrings, EscapedAndPlainStringsInTurnKeepTheirOwnText) {
  QuickReader reader(R"("a\nb" "plain" "c\td")");
  std::string_view s;
  ASSERT_TRUE(reader.readString(s));
  EXPECT_EQ(s, "a\nb");
  reader.skipSpace();
  ASSERT_TRUE(reader.readString(s));
  EXPECT_EQ(s, "plain");
  reader.skipSpace();
  ASSERT_TRUE(reader.readString(s));
  EXPECT_EQ(s, "c\td");
}

struct NumberCase {
  const char* text;
  QuickReader::Number::Kind kind;
  std::int64_t integer;
  std::uint64_t unsignedValue;
  double floating;
};

TEST(QuickReaderNumbers, KindsAndValuesAsNlohmannGivesThem) {
  using N = QuickReader::Number;
  const NumberCase cases[] = {
      {"0", N::Unsigned, 0, 0, 0},
      {"45480", N::Unsigned, 0, 45480, 0},
      {"-0", N::Integer, 0, 0, 0},
      {"-17", N::Integer, -17, 0, 0},
      {"9999999999999999999", N::Unsigned, 0, 9999999999999999999u, 0},
      {"-9223372036854775808", N::Integer, std::numeric_limits<std::int64_t>::min(), 0, 0},
      {"1.5", N::Floating, 0, 0, 1.5},
      {"-0.25e2", N::Floating, 0, 0, -25},
      {"1E+3", N::Floating, 0, 0, 1000},
      {"45480.0", N::Floating, 0, 0, 45480},
      {"0.1", N::Floating, 0, 0, 0.1},
  };
  for (const NumberCase& c : cases) {
    QuickReader reader(c.text);
    N n;
    ASSERT_TRUE(reader.readNumber(n)) << c.text;
    EXPECT_TRUE(reader.atEnd()) << c.text;
    EXPECT_EQ(n.kind, c.kind) << c.text;
    EXPECT_EQ(n.integer, c.integer) << c.text;
    EXPECT_EQ(n.unsignedValue, c.unsignedValue) << c.text;
    EXPECT_EQ(n.floating, c.floating) << c.text;
    // The document parser agrees on kind and value.
    const auto doc = parseDocument(c.text);
    ASSERT_TRUE(doc.ok()) << c.text;
    EXPECT_EQ(doc->is_number_float(), c.kind == N::Floating) << c.text;
    EXPECT_EQ(doc->get<double>(), c.kind == N::Floating  ? c.floating
                                  : c.kind == N::Integer ? static_cast<double>(c.integer)
                                                         : static_cast<double>(c.unsignedValue))
        << c.text;
  }
}

TEST(QuickReaderNumbers, RefusesWhatItIsNotSureOf) {
  for (const char* text : {"-", "+1", ".5", "1.", "1e", "1e+", "-a",
                           "12345678901234567890",  // twenty digits: nlohmann may make a double
                           "-9223372036854775809",  // below int64
                           "1e999", "-1e999"}) {    // out of a double's range
    QuickReader reader(text);
    QuickReader::Number n;
    EXPECT_FALSE(reader.readNumber(n) && reader.atEnd()) << text;
  }
  // A leading zero ends the number; what follows is the caller's to refuse.
  QuickReader reader("01");
  QuickReader::Number n;
  ASSERT_TRUE(reader.readNumber(n));
  EXPECT_EQ(reader.peek(), '1');
}

TEST(QuickReaderSkip, ChecksWhatItSkips) {
  for (const char* text : {R"({"a":[1,{"b":null}],"c":"x"})", "[]", "{}", " true", "false", "null",
                           "-1.5e3", R"([ "周" , 2 ])"}) {
    QuickReader reader(text);
    EXPECT_TRUE(reader.skipValue(0) && reader.atEnd()) << text;
  }
  for (const char* text : {R"({"a" 1})", R"({"a":1,})", "[1,]", "[1 2]", R"({1:2})", "tru", "nul",
                           R"(["a)", "[\"\xFF\"]", "{", "]"}) {
    QuickReader reader(text);
    EXPECT_FALSE(reader.skipValue(0) && reader.atEnd()) << text;
  }
}

// Passing over a value checks all but the UTF-8 of its strings, and stops
// where skipping does.
TEST(QuickReaderSkip, PassingLeavesOnlyTheBytesOfStringsUnchecked) {
  for (const char* text : {R"({"a":[1,{"b":null}],"c":"x"})", "[]", " true", "-1.5e3",
                           R"([ "周" , "\u00e9\n" ])", "[\"\xFF\"]", "{\"\xC0\x80\":\"\xE5\x91\"}"}) {
    QuickReader reader(text);
    EXPECT_TRUE(reader.passValue(0) && reader.atEnd()) << text;
  }
  for (const char* text : {R"({"a" 1})", R"({"a":1,})", "[1,]", "[1 2]", R"({1:2})", "tru",
                           R"(["a)", "{", "]", "[\"a\x01\"]", R"(["\x"])", R"(["\u12"])"}) {
    QuickReader reader(text);
    EXPECT_FALSE(reader.passValue(0) && reader.atEnd()) << text;
  }
  // Checking is back on after a pass.
  QuickReader reader("\"\xFF\" \"\xFF\"");
  ASSERT_TRUE(reader.passValue(0));
  EXPECT_FALSE(reader.skipValue(0));
}

TEST(QuickReaderSkip, StopsAtTheNestingLimit) {
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
  };
  const std::string deepest = nested(kMaxDepth);
  const std::string tooDeep = nested(kMaxDepth + 1);
  QuickReader atLimit(deepest);
  EXPECT_TRUE(atLimit.skipValue(0));
  QuickReader past(tooDeep);
  EXPECT_FALSE(past.skipValue(0));
  // Already inside one container, the limit comes a level sooner.
  QuickReader inside(deepest);
  EXPECT_FALSE(inside.skipValue(1));
}

}  // namespace
}  // namespace brivon::json
