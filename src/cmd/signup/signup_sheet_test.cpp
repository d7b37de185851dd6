/*
 * Feeds JSON records through readSignup and checks the cells, then builds sheets from such
 * sign-ups and compares the whole CSV or JSON text. The helpers turn a literal into a Signup and
 * report one that cannot be read together with its text. Expected output is spelled out in full,
 * so column order, blanks and number spelling are all pinned.
 */
#include "cmd/signup/signup_sheet.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace brivon::cmd {
namespace {

// A list element as the page decoder holds it: integer literals kept.
json::Document record(const std::string& text) {
  // A fatal ASSERT cannot be used in a function that returns a value, so a bad literal is reported
  // and null is returned in its place.
  auto doc = json::parseDocument(text);
  EXPECT_TRUE(doc.ok()) << text;
  return doc.ok() ? *doc : json::Document();
}

Signup signup(const std::string& text) {
  auto s = readSignup(record(text));
  EXPECT_TRUE(s.has_value()) << text;
  // Falls back to a blank sign-up, which lets the test run on to its own checks after the failure
  // is noted.
  return s.value_or(Signup{});
}

using Labelled = std::vector<std::pair<std::string, std::string>>;

// Reduces the answers to pairs of label and text, which compare with ==; the sent values are left
// out.
Labelled answersOf(const Signup& s) {
  Labelled out;
  for (const auto& a : s.answers) out.emplace_back(a.label, a.cell.text);
  return out;
}

TEST(ReadSignup, TakesTheShownTextsAndKeepsTheSentValues) {
  // The nickname is present but empty, which is what sends the signer to the name. The ID is
  // checked twice, as text and as the value kept for JSON.
  const Signup s = signup(
      R"({"id":123456789,"nickname":"","name":"张三","sign_index":3,"add_time":"2026-05-27 10:00:00",)"
      R"("user_id":88})");
  EXPECT_EQ(s.orderID.text, "123456789");
  EXPECT_EQ(json::write(s.orderID.value), "123456789");
  EXPECT_EQ(s.signer.text, "张三");
  EXPECT_EQ(s.index.text, "3");
  EXPECT_EQ(s.time.text, "2026-05-27 10:00:00");
  EXPECT_EQ(s.userID, "88");
  // A null record counts as readable and blank, unlike the other non-objects below.
  const Signup empty = signup("null");
  EXPECT_EQ(empty.orderID.text, "");
  EXPECT_TRUE(empty.orderID.value.is_null());
  for (const char* unreadable : {"5", R"("x")", "[1]", "true"}) {
    EXPECT_FALSE(readSignup(record(unreadable)).has_value()) << unreadable;
  }
}

struct AnswersCase {
  const char* name;
  std::string record;
  Labelled expected;
};

TEST(ReadSignup, ReadsTheAnswersInsideTheSignInfoText) {
  // The first case has the same number in two places: alone it keeps its digits, inside an array
  // it prints as 1.3800138e+10. Its third answer has an empty fieldName and so takes its label
  // from field_name. The case with a 5 shows that one bad element also drops the good answer
  // before it, whereas null is merely skipped.
  const AnswersCase cases[] = {
      {"labels from either key, in order",
       R"({"sign_info":"[{\"fieldName\":\"姓名\",\"value\":\"张三\"},)"
       R"({\"field_name\":\"手机号\",\"value\":13800138000},)"
       R"({\"fieldName\":\"\",\"field_name\":\"爱好\",\"value\":[\"a\",13800138000]}]"})",
       {{"姓名", "张三"}, {"手机号", "13800138000"}, {"爱好", "a, 1.3800138e+10"}}},
      {"unlabelled answers and null elements are skipped",
       R"({"sign_info":"[{\"value\":1},null,{\"fieldName\":\"x\"}]"})",
       {{"x", ""}}},
      {"an actual array is not a text holding one",
       R"({"sign_info":[{"fieldName":"x","value":1}]})",
       {}},
      {"text that is not JSON", R"({"sign_info":"[{"})", {}},
      {"JSON that is not an array", R"({"sign_info":"{\"fieldName\":\"x\"}"})", {}},
      {"an element that is not an object spoils all",
       R"({"sign_info":"[{\"fieldName\":\"x\",\"value\":1},5]"})",
       {}},
      {"absent", "{}", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(answersOf(signup(c.record)), c.expected) << c.name;
}

TEST(BuildSheet, FormColumnsThenUnknownLabelsInOrderOfFirstAppearance) {
  // The first sign-up gives 备注 before 姓名, yet 姓名 comes first in the sheet because the form has it.
  // The second has no sign_index or add_time and an ID sent as a string, so its row starts with a
  // blank and leaves the time empty.
  const std::vector<Signup> signups{
      signup(R"({"id":1,"nickname":"阿花","sign_index":1,"add_time":"t1",)"
             R"("sign_info":"[{\"fieldName\":\"备注\",\"value\":\"b\"},)"
             R"({\"fieldName\":\"姓名\",\"value\":\"花\"}]"})"),
      signup(
          R"({"id":"2","name":"张三","sign_info":"[{\"fieldName\":\"年龄\",\"value\":30},)"
          R"({\"fieldName\":\"姓名\",\"value\":\"张\"},{\"fieldName\":\"备注\",\"value\":\"c\"}]"})"),
  };
  const SignupSheet sheet = buildSheet({"姓名", "手机号"}, signups);
  EXPECT_EQ(sheet.headers, (std::vector<std::string>{"序号", "订单ID", "报名人", "报名时间", "姓名",
                                                     "手机号", "备注", "年龄"}));
  EXPECT_EQ(sheetCsv(sheet),
            "序号,订单ID,报名人,报名时间,姓名,手机号,备注,年龄\r\n"
            "1,1,阿花,t1,花,,b,\r\n"
            ",2,张三,,张,,c,30\r\n");
}

TEST(BuildSheet, RepeatedLabelsKeepEveryAnswerUnderDistinctHeaders) {
  // The form has one 备注 and the sign-up two, so the second occurrence opens a column of its own.
  // The label 订单ID collides with a fixed header instead, and its answer must not end up in the ID
  // column.
  const std::vector<Signup> signups{
      signup(
          R"({"id":1,"sign_info":"[{\"fieldName\":\"备注\",\"value\":\"x\"},)"
          R"({\"fieldName\":\"备注\",\"value\":\"y\"},{\"fieldName\":\"订单ID\",\"value\":\"z\"}]"})"),
  };
  const SignupSheet sheet = buildSheet({"备注"}, signups);
  EXPECT_EQ(sheetCsv(sheet),
            "序号,订单ID,报名人,报名时间,备注,备注#2,订单ID#2\r\n"
            ",1,,,x,y,z\r\n");
}

TEST(SheetJson, KeysFollowTheHeadersAndValuesStayAsSent) {
  // The ID lies above 2^53, where a double would round it to 12345678901234568, so the expected
  // text shows that no double was involved.
  const std::vector<Signup> signups{
      signup(R"({"id":12345678901234567,"nickname":"=1+1","sign_index":2,)"
             R"("sign_info":"[{\"fieldName\":\"手机号\",\"value\":13800138000},)"
             R"({\"fieldName\":\"爱好\",\"value\":[\"a\",\"b\"]}]"})"),
  };
  // 性别 is a form field nobody answered and comes out as null; 爱好 is unknown to the form and keeps
  // its array.
  const SignupSheet sheet = buildSheet({"手机号", "性别"}, signups);
  EXPECT_EQ(sheetJson(sheet),
            "[\n  {\n    \"序号\": 2,\n    \"订单ID\": 12345678901234567,\n"
            "    \"报名人\": \"=1+1\",\n    \"报名时间\": null,\n    \"手机号\": 13800138000,\n"
            "    \"性别\": null,\n    \"爱好\": [\n      \"a\",\n      \"b\"\n    ]\n  }\n]");
  EXPECT_EQ(sheetJson(buildSheet({}, {})), "[]");
}

}  // namespace
}  // namespace brivon::cmd
