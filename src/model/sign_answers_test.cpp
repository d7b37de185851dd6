/*
 * Checks how command-line field arguments become sign-up answers: splitting one argument, picking
 * the sign-up name, flattening the form's groups and building one entry per form field. Cases sit
 * in tables, and formField and sampleForm build the form that the answer tables are written
 * against. Those tables match the form by position, so reordering sampleForm means reordering each
 * list of expected answers. Built entries are compared as written JSON, which keeps null, "" and
 * [] apart.
 */
#include "model/sign_answers.h"

#include <gtest/gtest.h>

namespace brivon::model {
namespace {

TEST(SplitFieldArgument, Cases) {
  struct Case {
    std::string argument;
    std::optional<std::pair<std::string, std::string>> split;
  };
  using P = std::pair<std::string, std::string>;
  // Only the first separator of the winning kind splits, so the second "=" in 花=牡丹,百合=x stays in
  // the value. An empty half still counts as a split: "=x" gives an empty name, which is a
  // different result from nullopt.
  const Case cases[] = {
      {"姓名=张三", P{"姓名", "张三"}},
      {"姓名:张三", P{"姓名", "张三"}},
      {"备注=a:b", P{"备注", "a:b"}},  // "=" wins wherever it stands
      {"备注:a=b", P{"备注:a", "b"}},
      {"花=牡丹,百合=x", P{"花", "牡丹,百合=x"}},
      {" 姓名\u3000= 张三 ", P{"姓名", "张三"}},
      {"=x", P{"", "x"}},
      {"x:", P{"x", ""}},
      {"姓名：张三", std::nullopt},  // the full-width colon is no separator
      {"姓名张三", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const auto got = splitFieldArgument(c.argument);
    // Must be an ASSERT: once both sides agree and the empty case is skipped, got and c.split can
    // both be dereferenced below.
    ASSERT_EQ(got.has_value(), c.split.has_value());
    if (!got) continue;
    EXPECT_EQ(got->name, c.split->first);
    EXPECT_EQ(got->value, c.split->second);
  }
}

TEST(SignUpName, FirstNamingArgumentWins) {
  struct Case {
    std::vector<std::string> arguments;
    std::string name;
  };
  // Position in the argument list decides, not which naming word is used: 联系人 ahead of 姓名 gives
  // 王五. The whole name has to match, so 姓名x names nobody, while blanks around 姓名 are trimmed
  // before the comparison.
  const Case cases[] = {
      {{}, ""},
      {{"电话=1", "备注:x"}, ""},
      {{"姓名=甲", "姓名=乙"}, "甲"},
      {{"联系人=王五", "姓名=张三"}, "王五"},
      {{"坏参数", "名字:李四"}, "李四"},
      {{" 姓名 = 张三 "}, "张三"},
      {{"姓名:", "名字=李"}, ""},  // an empty name still counts as the first
      {{"姓名x=张三"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(signUpName(c.arguments), c.name);
  }
}

TEST(SignFormFields, ConcatenatesGroups) {
  struct Case {
    const char* signList;  // nullptr: member missing
    std::vector<std::string> names;
  };
  // A group whose signField is null or absent adds nothing and leaves its neighbours alone, so a,
  // b and c still come out in group order. A fieldName of the wrong type is different: it also
  // discards the valid "a" of the group before it.
  const Case cases[] = {
      {nullptr, {}},
      {"null", {}},
      {"{}", {}},
      {"[]", {}},
      {R"([{"signField":[{"fieldName":"a"},{"fieldName":"b"}]},{"signField":null},)"
       R"({"signListName":"x"},{"signField":[{"fieldName":"c"}]}])",
       {"a", "b", "c"}},
      // One field of the wrong shape spoils the whole list.
      {R"([{"signField":[{"fieldName":"a"}]},{"signField":[{"fieldName":1}]}])", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signList ? c.signList : "missing");
    // The optional keeps a missing member, passed as nullptr, apart from a member that is present
    // and holds JSON null. It also owns the value for as long as the pointer to it is in use.
    std::optional<json::Value> value;
    if (c.signList) value = *json::parse(c.signList);
    std::vector<std::string> names;
    for (const SignListDetail& f : signFormFields(value ? &*value : nullptr)) {
      names.push_back(f.FieldName);
    }
    EXPECT_EQ(names, c.names);
  }
}

// Builds a required field whose sort equals its id. Content and FmFieldNumList keep their
// defaults, so a test sets them only where options matter. The activity id 45522 reappears in the
// JSON expected by EntryCarriesTheReceivedField, so the two change together.
SignListDetail formField(std::int64_t id, std::string name, std::int64_t type) {
  SignListDetail f;
  f.ID = id;
  f.ActivityID = 45522;
  f.FieldName = std::move(name);
  f.Type = type;
  f.IsRequired = 1;
  f.Sort = id;
  return f;
}

// 姓名 (text), 花 (multiple choice from fmFieldNumList), 吃 (single choice
// from content), 照片 (picture), 上传 (type 14), 空 (choice without options).
std::vector<SignListDetail> sampleForm() {
  std::vector<SignListDetail> form;
  form.push_back(formField(1, "姓名", 1));
  form.push_back(formField(2, "花", 4));
  // The leading number of each item is written as filedNumId. 百合 has 0 there, so its expected
  // entry lacks that key, while 牡丹 and 玫瑰 show 7 and 9.
  form.back().FmFieldNumList = std::vector<FieldNumItem>{
      {7, 900, "牡丹", 5, 2}, {0, 901, "百合", -1, 2}, {9, 902, "玫瑰", -1, 2}};
  // A second source of options that must lose to fmFieldNumList: the text "ignored" appears in
  // none of the expected lists.
  form.back().Content = R"([{"maxNum":1,"value":"ignored"}])";
  form.push_back(formField(3, "吃", 2));
  // The second option contains a comma, which shows that a type 2 answer is matched whole: "火锅,烧烤"
  // selects this option and not 火锅.
  form.back().Content = R"([{"maxNum":-1,"value":"火锅"},{"maxNum":2,"value":"火锅,烧烤"}])";
  form.push_back(formField(4, "照片", 5));
  form.push_back(formField(5, "上传", 14));
  form.push_back(formField(6, "空", 2));
  // Not a JSON list, so the field has no options and its list stays null even when it is answered.
  form.back().Content = "男,女";
  return form;
}

TEST(BuildSignInfoFromFields, ValuesAndOptionLists) {
  struct Case {
    const char* name;
    FieldValues values;
    // Per form field: the written `value`, then the written `fmFieldNumList`.
    std::vector<std::pair<std::string, std::string>> answers;
  };
  // The list expected for 花 when it is answered but no option matches. An unanswered 花 gets null
  // instead.
  const std::string kFlowersNone =
      R"([{"filedNumId":7,"itemId":2,"maxNum":5,"selected":false,"value":"牡丹"},)"
      R"({"itemId":2,"maxNum":-1,"selected":false,"value":"百合"},)"
      R"({"filedNumId":9,"itemId":2,"maxNum":-1,"selected":false,"value":"玫瑰"}])";
  // Each case gives six pairs, in the order of sampleForm. For example "牡丹, 百合" is cut at the
  // comma and trimmed, so both options become selected and 玫瑰 stays false; "a.png, ,b.png" keeps
  // its blank middle piece as "". The unknown name 不存在 does no harm in the first case because 姓名
  // matches a field.
  const Case cases[] = {
      {"one answer, the rest empty",
       {{"姓名", "张三"}, {"不存在", "x"}},
       {{R"("张三")", "null"},
        {R"("")", "null"},
        {R"("")", "null"},
        {"[]", "null"},
        {R"("")", "null"},
        {R"("")", "null"}}},
      {"every type answered",
       {{"姓名", "张三"},
        {"花", "牡丹, 百合"},
        {"吃", "火锅"},
        {"照片", "a.png, ,b.png"},
        {"上传", "x,y"},
        {"空", "男"}},
       {{R"("张三")", "null"},
        {R"(["牡丹","百合"])",
         R"([{"filedNumId":7,"itemId":2,"maxNum":5,"selected":true,"value":"牡丹"},)"
         R"({"itemId":2,"maxNum":-1,"selected":true,"value":"百合"},)"
         R"({"filedNumId":9,"itemId":2,"maxNum":-1,"selected":false,"value":"玫瑰"}])"},
        {R"("火锅")", R"([{"itemId":3,"maxNum":-1,"selected":true,"value":"火锅"},)"
                      R"({"itemId":3,"maxNum":2,"selected":false,"value":"火锅,烧烤"}])"},
        {R"(["a.png","","b.png"])", "null"},
        {R"("x,y")", "null"},
        {R"("男")", "null"}}},
      {"a single choice is one text; unknown choices select nothing",
       {{"吃", "火锅,烧烤"}, {"花", "牡丹 ,,Peony"}},
       {{R"("")", "null"},
        {R"(["牡丹","","Peony"])",
         R"([{"filedNumId":7,"itemId":2,"maxNum":5,"selected":true,"value":"牡丹"},)"
         R"({"itemId":2,"maxNum":-1,"selected":false,"value":"百合"},)"
         R"({"filedNumId":9,"itemId":2,"maxNum":-1,"selected":false,"value":"玫瑰"}])"},
        {R"("火锅,烧烤")", R"([{"itemId":3,"maxNum":-1,"selected":false,"value":"火锅"},)"
                           R"({"itemId":3,"maxNum":2,"selected":true,"value":"火锅,烧烤"}])"},
        {"[]", "null"},
        {R"("")", "null"},
        {R"("")", "null"}}},
      {"option texts match byte for byte",
       {{"花", "牡丹 百合,玫瑰\u3000"}},
       {{R"("")", "null"},
        {R"(["牡丹 百合","玫瑰"])",
         R"([{"filedNumId":7,"itemId":2,"maxNum":5,"selected":false,"value":"牡丹"},)"
         R"({"itemId":2,"maxNum":-1,"selected":false,"value":"百合"},)"
         R"({"filedNumId":9,"itemId":2,"maxNum":-1,"selected":true,"value":"玫瑰"}])"},
        {R"("")", "null"},
        {"[]", "null"},
        {R"("")", "null"},
        {R"("")", "null"}}},
      {"an empty answer to a choice still lists its options",
       {{"花", ""}},
       {{R"("")", "null"},
        {R"([""])", kFlowersNone},
        {R"("")", "null"},
        {"[]", "null"},
        {R"("")", "null"},
        {R"("")", "null"}}},
  };
  const std::vector<SignListDetail> form = sampleForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = buildSignInfoFromFields(form, c.values);
    ASSERT_TRUE(got.ok()) << got.message();
    // Stops the test before the loop indexes the entries by form position.
    ASSERT_EQ(got->size(), form.size());
    for (std::size_t i = 0; i < form.size(); ++i) {
      SCOPED_TRACE(form[i].FieldName);
      EXPECT_EQ(json::write((*got)[i]["value"]), c.answers[i].first);
      EXPECT_EQ(json::write((*got)[i]["fmFieldNumList"]), c.answers[i].second);
    }
  }
}

TEST(BuildSignInfoFromFields, EntryCarriesTheReceivedField) {
  std::vector<SignListDetail> form = {formField(1, "姓名", 1)};
  form[0].Content = "<c>";
  form[0].IsOpen = 1;
  form[0].IfDel = 2;
  // Options on a text field (type 1) must not leak into the entry: an answered 姓名 still gets a
  // null fmFieldNumList, although the received field carries one.
  form[0].FmFieldNumList = std::vector<FieldNumItem>{{1, 2, "v", 3, 4}};
  const auto got = buildSignInfoFromFields(form, {{"姓名", "张三"}});
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(
      json::write(json::Value(*got)),
      R"([{"activityId":45522,"content":"\u003cc\u003e","fieldName":"姓名",)"
      R"("filedNumId":null,"fmFieldNumList":null,"id":1,"ifDel":2,"isOpen":1,)"
      R"("isRequired":1,"optionName":null,"options":null,"sort":1,"type":1,"value":"张三"}])");
}

TEST(BuildSignInfoFromFields, RefusesWhenNoNameMatches) {
  const char* kNoMatch = "没有匹配的填表项，请检查字段名是否正确";
  struct Case {
    std::vector<SignListDetail> form;
    FieldValues values;
  };
  // Names in the values are compared as they stand: "姓名 " with its trailing blank is not 姓名. 名字
  // can give the sign-up name, yet it is no field of this form. No values at all, or a form
  // without fields, fails in the same way.
  const Case cases[] = {
      {sampleForm(), {{"姓名 ", "x"}, {"名字", "y"}}},
      {sampleForm(), {}},
      {{}, {{"姓名", "x"}}},
  };
  for (const Case& c : cases) {
    const auto got = buildSignInfoFromFields(c.form, c.values);
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.message(), kNoMatch);
  }
}

}  // namespace
}  // namespace brivon::model
