/*
 * Checks both ways of reading JSON text, the conversions between their results, and the kind
 * names. parse() must give doubles throughout, while parseDocument() must keep member order and
 * integer kinds; both must refuse the same malformed or too deeply nested text. Many expectations
 * go through write(), so they also pin down how numbers and repaired strings are written.
 */
#include <chrono>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "json/json.h"

namespace brivon::json {
namespace {

TEST(Parse, EveryNumberBecomesADouble) {
  auto v = parse(R"({"a":1,"b":-2,"c":18446744073709551615,"d":1.5,"e":[7]})");
  ASSERT_TRUE(v.ok()) << v.message();
  for (const auto* key : {"a", "b", "c", "d"}) {
    EXPECT_TRUE((*v)[key].is_number_float()) << key;
  }
  EXPECT_TRUE((*v)["e"][0].is_number_float());
  EXPECT_EQ((*v)["a"].get<double>(), 1.0);
  // The nearest double is 2^64, one above the literal; write() then gives its shortest digits
  // padded with zeros, hence the 2000 at the end below.
  EXPECT_EQ((*v)["c"].get<double>(), 18446744073709551615.0);
  EXPECT_EQ(write((*v)["c"]), "18446744073709552000");
}

TEST(Parse, NumbersReadBackAsWritten) {
  auto v = parse(R"([9.90, -0, 1e-0, 1E+2, 0.000001])");
  ASSERT_TRUE(v.ok()) << v.message();
  // The minus in 1e-0 belongs to the exponent: rewriting that "-0" as "-0.0", as is done for the
  // second element, would break the number.
  EXPECT_EQ(write(*v), "[9.9,-0,1,100,0.000001]");
  // -0.0 compares equal to 0.0, so only the sign bit tells them apart.
  EXPECT_TRUE(std::signbit((*v)[1].get<double>()));
}

TEST(ParseDocument, KeepsOrderAndNumberKinds) {
  auto d = parseDocument(R"({"b":1,"a":-2,"c":1.0,"d":1e3,"e":-0})");
  ASSERT_TRUE(d.ok()) << d.message();
  // "b" comes first in the text but would come second in a sorted object.
  EXPECT_EQ(d->begin().key(), "b");
  EXPECT_TRUE((*d)["b"].is_number_integer());
  EXPECT_TRUE((*d)["a"].is_number_integer());
  EXPECT_TRUE((*d)["c"].is_number_float());
  EXPECT_TRUE((*d)["d"].is_number_float());
  // parseDocument() leaves the literal -0 alone, so it becomes the integer 0 and its sign is gone
  // in the written text.
  EXPECT_TRUE((*d)["e"].is_number_integer());
  EXPECT_EQ(write(*d), R"({"b":1,"a":-2,"c":1,"d":1000,"e":0})");
}

// One row of a table-driven test; `name` is printed on failure to tell which row broke. The
// strings are std::string so that an input can hold NUL bytes.
struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(Parse, BadUnicodeInStringsReadsAsReplacement) {
  // Each invalid byte gets its own U+FFFD, so a three-byte sequence cut after two bytes yields two
  // of them. An unpaired surrogate escape yields one, and the escape after it is still read by
  // itself.
  const TextCase cases[] = {
      {"invalid byte",
       "\"a\xff"
       "b\"",
       "a\uFFFDb"},
      {"truncated sequence at end", "\"a\xE4\xB8\"", "a\uFFFD\uFFFD"},
      {"lone high surrogate escape", R"("\ud800x")", "\uFFFDx"},
      {"lone low surrogate escape", R"("\udc00")", "\uFFFD"},
      {"high surrogate before another escape", R"("\ud800\u0041")", "\uFFFDA"},
      {"surrogate pair", R"("\ud83d\ude00")", "😀"},
      {"valid replacement char kept", "\"\uFFFD\"", "\uFFFD"},
  };
  for (const auto& c : cases) {
    auto v = parse(c.input);
    ASSERT_TRUE(v.ok()) << c.name << ": " << v.message();
    EXPECT_EQ(v->get<std::string>(), c.expected) << c.name;
  }
  // Member names are repaired as string values are.
  auto keyed = parseDocument("{\"k\xff\":1}");
  ASSERT_TRUE(keyed.ok()) << keyed.message();
  EXPECT_EQ(keyed->begin().key(), "k\uFFFD");
}

TEST(Parse, NestingLimit) {
  // Exactly kMaxDepth levels must pass and one more must fail, which fixes the limit as inclusive.
  const std::string ok = std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']');
  EXPECT_TRUE(parse(ok).ok());
  EXPECT_TRUE(parseDocument(ok).ok());

  const std::string deep = std::string(kMaxDepth + 1, '[') + std::string(kMaxDepth + 1, ']');
  auto v = parse(deep);
  ASSERT_FALSE(v.ok());
  EXPECT_NE(v.message().find("nested too deeply"), std::string::npos) << v.message();
  EXPECT_FALSE(parseDocument(deep).ok());

  // Hostile input is refused before any parser builds a tree.
  const std::string hostile(50'000'000, '{');
  // The clock starts after the big string is built, so only the refusal is timed. The scan gives
  // up at bracket kMaxDepth + 1 of the 50 million.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(parse(hostile).ok());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

  // Brackets inside strings do not count.
  const std::string quoted = "\"" + std::string(kMaxDepth + 5, '[') + "\"";
  EXPECT_TRUE(parse(quoted).ok());
}

TEST(Parse, RefusesWhatIsNotJson) {
  // Inputs holding a NUL pass their length explicitly, since a plain C string would end at that
  // byte. Offsets count from zero: {"token":"a"} takes 13 bytes, so the NUL after it is at 13.
  const TextCase cases[] = {
      {"empty", "", "unexpected end of JSON input"},
      {"blank", " \n\t", "unexpected end of JSON input"},
      {"trailing garbage", "{} x", ""},
      {"two values", "1 2", ""},
      {"missing value", R"({"a":})", ""},
      {"unterminated string", R"("abc)", ""},
      {"raw control character", "\"a\nb\"", ""},
      {"invalid byte outside strings", "[1,\xff]", ""},
      {"single quotes", "{'a':1}", ""},
      {"overflowing number", "1e400", ""},
      {"comment", "[1] // x", ""},
      {"NUL then garbage", std::string("{}\0garbage", 10), "invalid JSON: NUL byte at offset 2"},
      {"NUL alone after the value", std::string("{\"token\":\"a\"}\0", 14),
       "invalid JSON: NUL byte at offset 13"},
      {"NUL inside a container", std::string("[1\0]", 4), "invalid JSON: NUL byte at offset 2"},
      {"byte order mark", "\xEF\xBB\xBF{}",
       "invalid JSON at line 1, column 1: unexpected byte order mark"},
  };
  for (const auto& c : cases) {
    auto v = parse(c.input);
    ASSERT_FALSE(v.ok()) << c.name;
    EXPECT_FALSE(parseDocument(c.input).ok()) << c.name;
    // Rows without an expected text only need to be refused; the wording of the cause is then
    // nlohmann's.
    if (!c.expected.empty()) {
      EXPECT_EQ(v.message(), c.expected) << c.name;
    }
    // The bracketed exception id that nlohmann puts in front must not reach the caller.
    EXPECT_EQ(v.message().find("json.exception"), std::string::npos) << v.message();
  }
  // rfind() with position 0 tests for a prefix. The closing brace, where a value was due, is the
  // sixth character.
  EXPECT_EQ(parse(R"({"a":})").message().rfind("invalid JSON at line 1, column 6: ", 0), 0u)
      << parse(R"({"a":})").message();
}

TEST(Convert, CopiesBetweenFlavoursKeepingKinds) {
  auto d = parseDocument(R"({"z":[1,1.5,"s",null,true],"a":{"y":{},"x":18446744073709551615}})");
  ASSERT_TRUE(d.ok());
  const Value v = toValue(*d);
  // Value sorts its keys, so "a" now precedes "z" and "x" precedes "y"; the largest unsigned
  // integer survives exactly, as no double is involved.
  EXPECT_EQ(write(v), R"({"a":{"x":18446744073709551615,"y":{}},"z":[1,1.5,"s",null,true]})");
  EXPECT_TRUE(v["z"][0].is_number_integer());
  const Document back = toDocument(v);
  // `back` is filled from the sorted Value, so it lists members in that order and not in the order
  // of `d`.
  EXPECT_EQ(write(back), write(v));

  // The deepest text the parser accepts must also survive conversion and writing.
  const std::string deep = std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']');
  auto deepDoc = parseDocument(deep);
  ASSERT_TRUE(deepDoc.ok());
  EXPECT_EQ(write(toValue(*deepDoc)), deep);
}

TEST(Convert, GenericFormMatchesWritingAndReadingBack) {
  Document d;
  // This is 2^53 + 1, which no double can hold; it rounds to 9007199254740992, as the written text
  // below shows.
  d["z"] = std::int64_t{9007199254740993};
  d["b\xff"] = "x\xffy";
  d["a"] = Document::array({-0.0, 1.5, std::uint64_t{7}});
  const Value generic = toGeneric(d);
  auto reread = parse(write(d));
  ASSERT_TRUE(reread.ok());
  EXPECT_EQ(generic, *reread);
  EXPECT_EQ(write(generic), R"({"a":[-0,1.5,7],"b�":"x�y","z":9007199254740992})");
  // nlohmann compares numbers across kinds, so the equality above would hold for an integer 7 too;
  // the kind needs its own check.
  EXPECT_TRUE(generic["a"][2].is_number_float());
}

TEST(Convert, GenericMembersAreThoseOfTheWholeGenericForm) {
  auto d = parseDocument(R"({"id":12,"skip":[1],"info":{"x":2}})");
  ASSERT_TRUE(d.ok());
  const Value some = toGenericMembers(*d, {"id", "info", "absent"});
  // "skip" was not asked for and "absent" does not exist, so neither appears.
  EXPECT_EQ(write(some), R"({"id":12,"info":{"x":2}})");
  EXPECT_TRUE(some["id"].is_number_float());
  EXPECT_EQ(some["info"], toGeneric(*d)["info"]);
  EXPECT_EQ(toGenericMembers(Document::array({1}), {"id"}), Value::object());
}

TEST(KindName, NamesEveryKind) {
  EXPECT_EQ(kindName(Value(nullptr).type()), "null");
  EXPECT_EQ(kindName(Value(true).type()), "bool");
  // The literals 1, 1u and 1.5 give the signed, unsigned and floating kinds, which share one name.
  EXPECT_EQ(kindName(Value(1).type()), "number");
  EXPECT_EQ(kindName(Value(1u).type()), "number");
  EXPECT_EQ(kindName(Value(1.5).type()), "number");
  EXPECT_EQ(kindName(Value("s").type()), "string");
  EXPECT_EQ(kindName(Value::array().type()), "array");
  EXPECT_EQ(kindName(Value::object().type()), "object");
}

}  // namespace
}  // namespace brivon::json
