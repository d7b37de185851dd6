// The generic codec, exercised through small records made for the purpose.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/record.h"

namespace brivon::model {
namespace {

// Used on its own, nested, optional and inside lists. Its record name also appears in the expected
// error texts, as the type Inner or []Inner.
struct Inner {
  std::int64_t N = 0;
  std::string S;

  static constexpr std::string_view kRecordName = "Inner";
  static constexpr auto kFields = std::make_tuple(field("n", &Inner::N), field("s", &Inner::S));
};

// Holds a member of each kind the tests need. Omitted and Listed are both lists but behave
// differently: a plain vector has one empty state, while the optional one can tell an unset list
// from an empty one.
struct Sample {
  std::int64_t Int = 0;
  double Real = 0;
  std::string Text;
  json::Value Raw;
  Inner Nested;
  std::optional<Inner> Maybe;
  std::vector<Inner> Omitted;
  std::optional<std::vector<std::int64_t>> Listed;
  std::string Quiet;

  static constexpr std::string_view kRecordName = "Sample";
  // This order is the order of the written keys. Members marked omitEmpty lose their key when
  // unset or empty; those marked field keep it, so an unset Listed is written as null.
  static constexpr auto kFields = std::make_tuple(
      field("int", &Sample::Int), field("real", &Sample::Real), field("text", &Sample::Text),
      field("raw", &Sample::Raw), field("nested", &Sample::Nested),
      omitEmpty("maybe", &Sample::Maybe), omitEmpty("omitted", &Sample::Omitted),
      field("listed", &Sample::Listed), omitEmpty("quiet", &Sample::Quiet));
};

// Two fields whose keys differ only in letter case.
struct CaseTwins {
  std::string Lower;
  std::string Upper;

  static constexpr std::string_view kRecordName = "CaseTwins";
  // The order matters when a key matches neither name exactly: the field listed first takes it, so
  // "Key" goes to Lower.
  static constexpr auto kFields =
      std::make_tuple(field("key", &CaseTwins::Lower), field("KEY", &CaseTwins::Upper));
};

TEST(RecordEncode, FieldOrderAndOmitRule) {
  EXPECT_EQ(toJson(Sample{}),
            R"({"int":0,"real":0,"text":"","raw":null,"nested":{"n":0,"s":""},"listed":null})");

  Sample s;
  s.Int = -7;
  s.Real = 9.9;
  s.Text = "<x>";
  // The keys are given as b, a but expected back as a, b, since a raw value keeps its keys sorted
  // while record fields keep table order.
  s.Raw = json::Value::parse(R"({"b":1,"a":[true]})");
  // A set optional is written even though the record inside holds only defaults; being set is what
  // counts, not the content.
  s.Maybe = Inner{};
  s.Omitted = {Inner{1, "a"}};
  // Present but empty, so it is written as [] where the unset list above gave null.
  s.Listed = std::vector<std::int64_t>{};
  s.Quiet = "q";
  EXPECT_EQ(toJson(s),
            R"({"int":-7,"real":9.9,"text":"\u003cx\u003e","raw":{"a":[true],"b":1},)"
            R"("nested":{"n":0,"s":""},"maybe":{"n":0,"s":""},"omitted":[{"n":1,"s":"a"}],)"
            R"("listed":[],"quiet":"q"})");
}

// Integers turn into doubles here, yet must still be written without fraction or exponent.
// 1716000000000 is well below 2^53, so the double holds it exactly.
TEST(RecordEncode, GenericFormSortsKeysAndMakesNumbersDoubles) {
  Sample s;
  s.Int = 45480;
  s.Listed = std::vector<std::int64_t>{1716000000000};
  const json::Value g = toGeneric(s);
  EXPECT_TRUE(g["int"].is_number_float());
  EXPECT_TRUE(g["listed"][0].is_number_float());
  EXPECT_EQ(json::write(g),
            R"({"int":45480,"listed":[1716000000000],"nested":{"n":0,"s":""},"raw":null,)"
            R"("real":0,"text":""})");
}

TEST(RecordDecode, RoundTripsEveryMemberKind) {
  const std::string text =
      R"({"int":-7,"real":1e3,"text":"t","raw":{"z":1,"a":2.5},"nested":{"n":3,"s":"x"},)"
      R"("maybe":{"n":4},"omitted":[{"n":5},{"s":"y"}],"listed":[6,7],"quiet":"q"})";
  auto s = decode<Sample>(text);
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(s->Int, -7);
  EXPECT_EQ(s->Real, 1000.0);
  EXPECT_EQ(s->Text, "t");
  EXPECT_EQ(json::write(s->Raw), R"({"a":2.5,"z":1})");
  EXPECT_EQ(s->Nested.N, 3);
  ASSERT_TRUE(s->Maybe.has_value());
  EXPECT_EQ(s->Maybe->N, 4);
  ASSERT_EQ(s->Omitted.size(), 2u);
  EXPECT_EQ(s->Omitted[1].S, "y");
  EXPECT_EQ(s->Listed, (std::vector<std::int64_t>{6, 7}));
  // Writing back is not a copy of the input: 1e3 comes out as 1000, raw keys are sorted, and keys
  // missing from the inner records appear with their defaults.
  EXPECT_EQ(toJson(*s),
            R"({"int":-7,"real":1000,"text":"t","raw":{"a":2.5,"z":1},"nested":{"n":3,"s":"x"},)"
            R"("maybe":{"n":4,"s":""},"omitted":[{"n":5,"s":""},{"n":0,"s":"y"}],)"
            R"("listed":[6,7],"quiet":"q"})");
}

struct TypeCase {
  const char* json;
  const char* error;  // nullptr: decodes
};

TEST(RecordDecode, StrictTypes) {
  // An int64 member takes only integer notation within range: 1.0 and 1e3 fail although their
  // values are whole, and 9223372036854775807 passes while one more fails. Error paths join keys
  // with dots and carry no list index, as in Sample.omitted.n. A wrong element of a number list is
  // reported with the element type int64, not the list type.
  const TypeCase cases[] = {
      {R"({"int":9223372036854775807})", nullptr},
      {R"({"int":-9223372036854775808})", nullptr},
      {R"({"int":-0})", nullptr},
      {R"({"int":1.0})", "json: cannot unmarshal number into field Sample.int of type int64"},
      {R"({"int":1e3})", "json: cannot unmarshal number into field Sample.int of type int64"},
      {R"({"int":9223372036854775808})",
       "json: cannot unmarshal number into field Sample.int of type int64"},
      {R"({"int":-9223372036854775809})",
       "json: cannot unmarshal number into field Sample.int of type int64"},
      {R"({"int":"1"})", "json: cannot unmarshal string into field Sample.int of type int64"},
      {R"({"int":true})", "json: cannot unmarshal bool into field Sample.int of type int64"},
      {R"({"real":5})", nullptr},
      {R"({"real":"5"})", "json: cannot unmarshal string into field Sample.real of type float64"},
      {R"({"text":5})", "json: cannot unmarshal number into field Sample.text of type string"},
      {R"({"raw":[1,"x",{}]})", nullptr},
      {R"({"nested":[]})", "json: cannot unmarshal array into field Sample.nested of type Inner"},
      {R"({"nested":{"s":1}})",
       "json: cannot unmarshal number into field Sample.nested.s of type string"},
      {R"({"maybe":"x"})", "json: cannot unmarshal string into field Sample.maybe of type Inner"},
      {R"({"omitted":{}})",
       "json: cannot unmarshal object into field Sample.omitted of type []Inner"},
      {R"({"omitted":[{"n":"1"}]})",
       "json: cannot unmarshal string into field Sample.omitted.n of type int64"},
      {R"({"listed":[1,2.5]})",
       "json: cannot unmarshal number into field Sample.listed of type int64"},
      {"[]", "json: cannot unmarshal array into value of type Sample"},
      {R"("x")", "json: cannot unmarshal string into value of type Sample"},
      {"5", "json: cannot unmarshal number into value of type Sample"},
  };
  for (const auto& c : cases) {
    // A new record for each case, so no value carries over from the one before.
    Sample s;
    const Status st = decodeInto(c.json, s);
    if (c.error == nullptr) {
      EXPECT_TRUE(st.ok()) << c.json << ": " << st.message();
    } else {
      ASSERT_FALSE(st.ok()) << c.json;
      EXPECT_EQ(st.message(), c.error) << c.json;
    }
  }
}

// Decoding goes on after a value that does not fit. Three values are wrong here, and the status
// names the first of them while the good ones are stored.
TEST(RecordDecode, MismatchKeepsEveryOtherMemberAndReportsTheFirst) {
  Sample s;
  const Status st =
      decodeInto(R"({"int":"x","text":"kept","real":"y","listed":[1,"2",3],"quiet":"q"})", s);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.message(), "json: cannot unmarshal string into field Sample.int of type int64");
  EXPECT_EQ(s.Text, "kept");
  EXPECT_EQ(s.Quiet, "q");
  // The bad element keeps its place as 0, so the elements after it do not shift.
  EXPECT_EQ(s.Listed, (std::vector<std::int64_t>{1, 0, 3}));
}

TEST(RecordDecode, NullAbsentAndUnknownKeys) {
  Sample s;
  // Each member starts with a value that differs from its default, so the checks below can tell a
  // null that clears from one that leaves the member alone.
  s.Int = 5;
  s.Text = "before";
  s.Maybe = Inner{1, "x"};
  s.Omitted = {Inner{}};
  s.Listed = std::vector<std::int64_t>{1};
  s.Raw = 1.0;
  ASSERT_TRUE(decodeInto(R"({"int":null,"text":null,"maybe":null,"omitted":null,"listed":null,)"
                         R"("raw":null,"unknown":{"deep":[1,2]},"another":"x"})",
                         s)
                  .ok());
  EXPECT_EQ(s.Int, 5);  // null leaves a scalar alone...
  EXPECT_EQ(s.Text, "before");
  EXPECT_FALSE(s.Maybe.has_value());  // ...and clears lists, optionals and raw values
  EXPECT_TRUE(s.Omitted.empty());
  EXPECT_FALSE(s.Listed.has_value());
  EXPECT_TRUE(s.Raw.is_null());

  // An empty array sets the optional list, while a key that is absent leaves its member unset.
  auto fresh = decode<Sample>(R"({"listed":[]})");
  ASSERT_TRUE(fresh.ok());
  ASSERT_TRUE(fresh->Listed.has_value());
  EXPECT_TRUE(fresh->Listed->empty());
  EXPECT_FALSE(fresh->Maybe.has_value());

  // A bare null is accepted in place of a record and leaves the defaults.
  auto zero = decode<Sample>("null");
  ASSERT_TRUE(zero.ok()) << zero.message();
  EXPECT_EQ(zero->Int, 0);
}

TEST(RecordDecode, InvalidTextFillsNothing) {
  Sample s;
  s.Text = "before";
  // The text breaks off after a complete member. That member must not be stored either, so syntax
  // errors have to be found before the first member is filled.
  const Status st = decodeInto(R"({"text":"after",)", s);
  ASSERT_FALSE(st.ok());
  // Searching from position 0 only makes this a prefix check; the rest of the message is left
  // open.
  EXPECT_EQ(st.message().rfind("invalid JSON", 0), 0u) << st.message();
  EXPECT_EQ(s.Text, "before");
  EXPECT_EQ(decode<Sample>("").message(), "unexpected end of JSON input");
}

TEST(RecordDecode, ListOfRecordsAtTheTop) {
  // A null element still takes a place in the list, as a record with defaults, which gives three
  // entries.
  auto list = decode<std::vector<Inner>>(R"([{"n":1},{"s":"x"},null])");
  ASSERT_TRUE(list.ok()) << list.message();
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].N, 1);
  EXPECT_EQ((*list)[1].S, "x");

  // Null empties a list at the top just as it does a list member.
  std::vector<Inner> kept{Inner{}};
  EXPECT_TRUE(decodeInto("null", kept).ok());
  EXPECT_TRUE(kept.empty());

  EXPECT_EQ(decode<std::vector<Inner>>(R"({"n":1})").message(),
            "json: cannot unmarshal object into value of type []Inner");
  // The path starts at the element's record name, so it does not tell which element failed.
  EXPECT_EQ(decode<std::vector<Inner>>(R"([{"n":1},{"n":"2"}])").message(),
            "json: cannot unmarshal string into field Inner.n of type int64");
}

struct CaseMatch {
  const char* json;
  const char* lower;
  const char* upper;
};

// Each key is matched on its own, first exactly and then ignoring case, and a later match
// overwrites an earlier one. With "key":"b" followed by "kEY":"a", both go to Lower and it ends as
// a.
TEST(RecordDecode, KeysMatchExactlyElseIgnoringCaseInDocumentOrder) {
  const CaseMatch cases[] = {
      {R"({"key":"a"})", "a", ""},           {R"({"KEY":"a"})", "", "a"},
      {R"({"Key":"a"})", "a", ""},            // no exact match: first field that folds equal
      {R"({"kEY":"a","key":"b"})", "b", ""},  // later member overwrites
      {R"({"key":"b","kEY":"a"})", "a", ""}, {R"({"KEY":"u","Key":"l"})", "l", "u"},
  };
  for (const auto& c : cases) {
    auto r = decode<CaseTwins>(c.json);
    ASSERT_TRUE(r.ok()) << c.json;
    EXPECT_EQ(r->Lower, c.lower) << c.json;
    EXPECT_EQ(r->Upper, c.upper) << c.json;
  }
  // Ignoring case also holds inside nested records, where "N" fills n.
  auto s = decode<Sample>(R"({"INT":3,"Text":"t","NESTED":{"N":4}})");
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s->Int, 3);
  EXPECT_EQ(s->Text, "t");
  EXPECT_EQ(s->Nested.N, 4);
}

}  // namespace
}  // namespace brivon::model
