/*
 * Pins the text rules for record members, answer values, signer names and the answers inside
 * sign_info. Inputs are written as JSON text and parsed first, so the expected strings cover the
 * number parsing as well as the formatting. The tables pair numbers standing alone, printed in
 * plain decimals, with the same kind of numbers inside arrays, printed with exponents.
 */
#include "model/sign_text.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace brivon::model {
namespace {

// A parse failure is recorded with its text and yields a default value, so the calling test goes
// on without dereferencing a failed result.
json::Value parsed(const std::string& text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.ok()) << text;
  return v.ok() ? *v : json::Value();
}

struct TextCase {
  const char* member;  // JSON text of the member "k", or nullptr for absent
  const char* expected;
};

TEST(GetStr, TurnsEachKindOfMemberIntoText) {
  // 1e21 alone is written out with all its zeros, but 1234567 inside an array becomes
  // 1.234567e+06. An empty string and a null both give "" at the top level, while a nested null
  // shows as <nil>.
  const TextCase cases[] = {
      {nullptr, ""},
      {"null", ""},
      {R"("张三")", "张三"},
      {R"("")", ""},
      {R"("+0123")", "+0123"},
      {"123456", "123456"},
      {"123456789", "123456789"},
      {"13800138000", "13800138000"},
      {"1.5", "1.5"},
      {"-42", "-42"},
      {"0", "0"},
      {"1e21", "1000000000000000000000"},
      {"0.0000001", "0.0000001"},
      {"9007199254740993", "9007199254740992"},  // read as a double first
      {"true", "true"},
      {"false", "false"},
      {R"([1,"a",null,true])", "[1 a <nil> true]"},
      {"[1234567, 0.00001]", "[1.234567e+06 1e-05]"},
      {R"({"b":2,"a":"x"})", "map[a:x b:2]"},
      {R"({"list":[{"z":null}],"n":{}})", "map[list:[map[z:<nil>]] n:map[]]"},
      {"[]", "[]"},
  };
  for (const auto& c : cases) {
    // The member text is spliced in raw, so it must be valid JSON. A nullptr case gets an object
    // that lacks "k".
    const std::string object =
        c.member == nullptr ? R"({"other":1})" : std::string(R"({"k":)") + c.member + "}";
    EXPECT_EQ(getStr(parsed(object), "k"), c.expected) << object;
  }
}

TEST(GetStr, MatchesTheKeyExactlyAndNeedsAnObject) {
  // Both spellings are present with different values, so a lookup that ignored case could return
  // 7.
  const auto record = parsed(R"({"ID":7,"id":8})");
  EXPECT_EQ(getStr(record, "id"), "8");
  EXPECT_EQ(getStr(parsed(R"({"Nickname":"x"})"), "nickname"), "");
  EXPECT_EQ(getStr(parsed("[1]"), "id"), "");
  EXPECT_EQ(getStr(json::Value(), "id"), "");
}

TEST(FormatSignValue, TurnsEachKindOfAnswerIntoText) {
  // Array elements are joined by ", " only at the outer level: the nested [1,2] keeps its brackets
  // and a single space. An empty string element still takes its place, leaving two separators in a
  // row.
  const TextCase cases[] = {
      {nullptr, ""},
      {"null", ""},
      {R"("男")", "男"},
      {"13800138000", "13800138000"},
      {"1234567", "1234567"},
      {"2.5", "2.5"},
      {R"(["牡丹","百合"])", "牡丹, 百合"},
      {"[13800138000]", "1.3800138e+10"},
      {"[1234567, 100000, 0.0001, 0.00001]", "1.234567e+06, 100000, 0.0001, 1e-05"},
      {R"([true,false,null,"",[1,2],{"k":"v"}])", "true, false, <nil>, , [1 2], map[k:v]"},
      {"[]", ""},
      {"true", "true"},
      {R"({"b":[1],"a":null})", "map[a:<nil> b:[1]]"},
  };
  for (const auto& c : cases) {
    if (c.member == nullptr) {
      EXPECT_EQ(formatSignValue(nullptr), c.expected);
      continue;
    }
    const auto value = parsed(c.member);
    EXPECT_EQ(formatSignValue(&value), c.expected) << c.member;
  }
}

TEST(DefaultTextForm, SurvivesDeepNesting) {
  // Arrays that hold at most one array each have no separators, so their text form equals the JSON
  // and the input doubles as the expected result.
  std::string deep(json::kMaxDepth - 1, '[');
  deep.append(json::kMaxDepth - 1, ']');
  EXPECT_EQ(defaultTextForm(parsed(deep)), deep);
}

TEST(SignerName, FallsBackToTheName) {
  EXPECT_EQ(signerName(parsed(R"({"nickname":"阿花","name":"张三"})")), "阿花");
  EXPECT_EQ(signerName(parsed(R"({"nickname":"","name":"张三"})")), "张三");
  // The name passes through getStr, so a numeric one becomes text.
  EXPECT_EQ(signerName(parsed(R"({"name":5})")), "5");
  EXPECT_EQ(signerName(parsed("{}")), "");
}

// The answers inside sign_info: labels by the text rules, values as sent.
TEST(ReadSignAnswers, ReadsLabelsAndKeepsValuesAsSent) {
  // The value is compared as dumped JSON, with "-" for an answer that has no value. This keeps the
  // string "张三", in quotes, apart from the bare number 13800138000. A label of 5 becomes the text
  // "5", and the answer without a label is dropped while its neighbours stay.
  struct Case {
    const char* signInfo;
    std::vector<std::pair<std::string, std::string>> answers;  // label, value's JSON or "-"
  } cases[] = {
      {"", {}},
      {"not json", {}},
      {R"({"fieldName":"姓名"})", {}},
      {R"([{"fieldName":"姓名","value":"张三"},"x"])", {}},  // an element of another kind
      {R"([null,{"fieldName":"姓名","value":"张三"}])", {{"姓名", R"("张三")"}}},
      {R"([{"fieldName":"","field_name":"手机","value":13800138000}])", {{"手机", "13800138000"}}},
      {R"([{"fieldName":5,"value":[1,"a"]},{"value":"no label"},{"fieldName":"备注"}])",
       {{"5", R"([1,"a"])"}, {"备注", "-"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> got;
    for (const SignAnswer& a : readSignAnswers(c.signInfo)) {
      got.emplace_back(a.label, a.value ? a.value->dump() : "-");
    }
    EXPECT_EQ(got, c.answers) << c.signInfo;
  }
}

}  // namespace
}  // namespace brivon::model
