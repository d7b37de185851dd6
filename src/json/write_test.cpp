/*
 * Checks the JSON writer on both tree types: escaping and number forms from a table, key order,
 * the indented layout, and trees nested up to the limit. Expected texts are compared byte for
 * byte. The last test also sends one deep value through the copy, comparison, conversion, textForm
 * and rawMember paths, where recursion would use the most stack.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "json/json.h"

namespace brivon::json {
namespace {

struct WriteCase {
  const char* name;
  Value value;
  std::string expected;
};

TEST(Write, CompactTextOfGenericValues) {
  const WriteCase cases[] = {
      {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
      {"named control escapes", "\n\r\t\b\f", R"("\n\r\t\b\f")"},
      {"other controls as lower-case hex", std::string("\x01\x1f\x00", 3),
       R"("\u0001\u001f\u0000")"},
      {"html characters", "<a>&", R"("\u003ca\u003e\u0026")"},
      {"line and paragraph separators", "x\u2028y\u2029", R"("x\u2028y\u2029")"},
      {"non-ASCII stays raw", "中文é😀/\x7f", "\"中文é😀/\x7f\""},
      {"invalid byte becomes U+FFFD",
       "a\xff"
       "b",
       "\"a\uFFFDb\""},
      {"truncated sequence, one U+FFFD per byte", "\xE4\xB8", "\"\uFFFD\uFFFD\""},
      {"encoded surrogate is invalid", "\xED\xA0\x80", "\"\uFFFD\uFFFD\uFFFD\""},
      {"keys in byte order", Value{{"b", 1}, {"a", 2}, {"B", 3}, {"中", 4}},
       R"({"B":3,"a":2,"b":1,"中":4})"},
      {"keys are escaped too", Value{{"<k>", true}}, R"({"\u003ck\u003e":true})"},
      {"double integral value", 45480.0, "45480"},
      {"double fraction", 0.1, "0.1"},
      {"double large", 1e21, "1e+21"},
      {"signed integer", std::int64_t{-5}, "-5"},
      {"unsigned integer", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
      {"not a number has no JSON form", std::nan(""), "null"},
      {"literals", Value::array({nullptr, true, false}), "[null,true,false]"},
      {"nested and empty containers", Value::parse(R"([[],{},[1,{"a":null}]])"),
       R"([[],{},[1,{"a":null}]])"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(write(c.value), c.expected) << c.name;
  }
}

TEST(Write, DocumentKeepsItsOwnOrder) {
  Document d;
  d["z"] = 1;
  d["a"] = Document::array({2.5, "<"});
  d["m"] = Document::object();
  // The keys come out as inserted, z, a, m, whereas a Value would give them in byte order.
  EXPECT_EQ(write(d), R"({"z":1,"a":[2.5,"\u003c"],"m":{}})");
}

TEST(Write, IndentedLayout) {
  const auto v = Value::parse(R"({"b":[1,{"c":"x"}],"a":{},"e":[],"d":"<"})");
  // Value sorts the keys, so the input order b, a, e, d becomes a, b, d, e. Empty containers stay
  // on their key's line.
  EXPECT_EQ(writeIndented(v),
            "{\n"
            "  \"a\": {},\n"
            "  \"b\": [\n"
            "    1,\n"
            "    {\n"
            "      \"c\": \"x\"\n"
            "    }\n"
            "  ],\n"
            "  \"d\": \"\\u003c\",\n"
            "  \"e\": []\n"
            "}");
  // A scalar or an empty container at the root is written whole, with no line break or indent.
  EXPECT_EQ(writeIndented(Value(5.0)), "5");
  EXPECT_EQ(writeIndented(Value::object()), "{}");
  EXPECT_EQ(writeIndented(Value::array()), "[]");

  Document d;
  d["z"] = "x";
  d["a"] = 1;
  EXPECT_EQ(writeIndented(d), "{\n  \"z\": \"x\",\n  \"a\": 1\n}");
}

TEST(Write, DeepNestingDoesNotRecurse) {
  // Exactly at the limit, so parse must still accept it. The innermost pair is empty and has to
  // come back as [].
  const std::string text = std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']');
  auto v = parse(text);
  ASSERT_TRUE(v.ok()) << v.message();
  EXPECT_EQ(write(*v), text);
}

// Every walk over a value at the nesting limit, objects and arrays mixed
// as in a form list. Run also on a 1 MB stack (the Nesting CTest entry).
TEST(Nesting, EveryWalkIsSafeAtTheLimit) {
  std::string text;
  // Even levels open an object with one key and odd levels open an array, so the outermost is an
  // object. One key per object means that sorting cannot change the text.
  for (int i = 0; i < kMaxDepth; ++i) text += i % 2 ? "[" : R"({"signList":)";
  text += "1";
  // Closes in reverse, using the same parity, so each bracket matches the one opened at that
  // level.
  for (int i = kMaxDepth - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
  auto v = parse(text);
  ASSERT_TRUE(v.ok()) << v.message();
  auto d = parseDocument(text);
  ASSERT_TRUE(d.ok()) << d.message();

  const Value copy = *v;  // recursive in nlohmann
  EXPECT_TRUE(copy == *v);
  EXPECT_EQ(write(copy), text);
  // For a container textForm falls back to write, so the compact text is expected here too.
  EXPECT_EQ(textForm(copy), text);
  const std::string indented = writeIndented(copy);
  EXPECT_LT(indented.size(), std::size_t{1} << 20);  // grows with depth squared
  EXPECT_TRUE(parse(indented).ok());
  EXPECT_EQ(write(toValue(*d)), text);
  EXPECT_EQ(write(toDocument(copy)), text);
  EXPECT_EQ(write(toGeneric(*d)), text);
  // The wrapper adds a level above the limit, which rawMember passes by counting brackets. Its
  // result views the temporary string from write, which lives until this comparison is done.
  EXPECT_EQ(rawMember(write(Value{{"data", copy}}), "data"), std::optional<std::string_view>(text));
}

}  // namespace
}  // namespace brivon::json
