/*
 * Pins down definition parsing, option reading and the rebuilding of received fields, mostly
 * through tables of cases compared as written JSON text. That text fixes key order and number form
 * as well as values, so a change in the JSON writer can fail these tests too. serverField() builds
 * the received fields for the last two tests, and each table case runs under a trace label that
 * identifies it in a failure.
 */
#include "model/field_definition.h"

#include <gtest/gtest.h>

#include "model/record.h"

namespace brivon::model {
namespace {

// The messages are spelled out again here because the ones in the implementation have internal
// linkage; a change of wording has to be made in both places.
const std::string kFormatError =
    "字段格式错误，正确格式: \"字段名:类型\" 或 \"字段名:类型:选项1,选项2\"";
const std::string kMissingOptions = "单选/多选字段必须提供选项，格式: \"字段名:单选:选项1,选项2\"";

// Takes the type as the message shows it, which is after trimming: "x:  abc  " is reported as
// "abc".
std::string unknownType(const std::string& type) {
  return "未知字段类型: " + type +
         "\n支持: 文本(1), 单选(2), 日期(3), 多选(4), 图片(5), 多行文本(9), 身份证(10), "
         "手机号(11), 数量(13)";
}

TEST(ParseFieldDefinition, Cases) {
  struct Case {
    std::string definition;
    std::string error;  // empty: accepted, as `json` says
    std::string json;   // the SignField written out
  };
  // A missing third piece and an empty one differ: "性别:单选" is refused, while "性别:单选:" is accepted
  // and written without a content key. In "爱好:多选:a,,b," the two empty pieces are dropped, leaving
  // a and b. The twenty-digit type is refused because it does not fit in int64.
  const Case cases[] = {
      // Refused.
      {"姓名", kFormatError, ""},
      {"", kFormatError, ""},
      {"姓名：文本", kFormatError, ""},  // the full-width colon is text
      {"x:abc", unknownType("abc"), ""},
      {"x:  abc  ", unknownType("abc"), ""},
      {"x:", unknownType(""), ""},
      {"x:+-3", unknownType("+-3"), ""},
      {"x:1.5", unknownType("1.5"), ""},
      {"x:99999999999999999999", unknownType("99999999999999999999"), ""},
      {"x:图片上传", unknownType("图片上传"), ""},
      {"性别:单选", kMissingOptions, ""},
      {"性别:4", kMissingOptions, ""},
      // Names and numbers.
      {"备注:多行文本", "", R"({"fieldName":"备注","type":9,"isRequired":1,"sort":0})"},
      {"备注:多行文本:a,b", "", R"({"fieldName":"备注","type":9,"isRequired":1,"sort":0})"},
      {"x:7", "", R"({"fieldName":"x","type":7,"isRequired":1,"sort":0})"},
      {"x:-3", "", R"({"fieldName":"x","type":-3,"isRequired":1,"sort":0})"},
      {"x:+13", "", R"({"fieldName":"x","type":13,"isRequired":1,"sort":0})"},
      {":文本", "", R"({"fieldName":"","type":1,"isRequired":1,"sort":0})"},
      {"\u3000手机\u3000:\t手机号\u3000", "",
       R"({"fieldName":"手机","type":11,"isRequired":1,"sort":0})"},
      // Options.
      {"性别:单选:男,女", "",
       R"({"fieldName":"性别","type":2,"isRequired":1,"sort":0,"content":"[{\"maxNum\":-1,\"value\":\"男\"},{\"maxNum\":-1,\"value\":\"女\"}]"})"},
      {"  性别 : 单选 : 男 , 女 ", "",
       R"({"fieldName":"性别","type":2,"isRequired":1,"sort":0,"content":"[{\"maxNum\":-1,\"value\":\"男\"},{\"maxNum\":-1,\"value\":\"女\"}]"})"},
      {"性别:2:男,女", "",
       R"({"fieldName":"性别","type":2,"isRequired":1,"sort":0,"content":"[{\"maxNum\":-1,\"value\":\"男\"},{\"maxNum\":-1,\"value\":\"女\"}]"})"},
      {"爱好:多选:a,,b,", "",
       R"({"fieldName":"爱好","type":4,"isRequired":1,"sort":0,"content":"[{\"maxNum\":-1,\"value\":\"a\"},{\"maxNum\":-1,\"value\":\"b\"}]"})"},
      {"性别:单选:", "", R"({"fieldName":"性别","type":2,"isRequired":1,"sort":0})"},
      {"性别:单选: , ,", "", R"({"fieldName":"性别","type":2,"isRequired":1,"sort":0})"},
      {"时间:单选:10:00,11:00", "",
       R"({"fieldName":"时间","type":2,"isRequired":1,"sort":0,"content":"[{\"maxNum\":-1,\"value\":\"10\"}]"})"},
      {"性别:单选:男，女", "",
       R"({"fieldName":"性别","type":2,"isRequired":1,"sort":0,"content":"[{\"maxNum\":-1,\"value\":\"男，女\"}]"})"},
      // The content's JSON writer escapes <, > and &.
      {"q:单选:<a>&b", "",
       R"({"fieldName":"q","type":2,"isRequired":1,"sort":0,"content":"[{\"maxNum\":-1,\"value\":\"\\u003ca\\u003e\\u0026b\"}]"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.definition);
    const Result<SignField> got = parseFieldDefinition(c.definition);
    if (!c.error.empty()) {
      // The assertion ends the whole test, not just this case, because message() and the value are
      // meaningful only on the matching outcome.
      ASSERT_FALSE(got.ok());
      EXPECT_EQ(got.message(), c.error);
      continue;
    }
    ASSERT_TRUE(got.ok()) << got.message();
    EXPECT_EQ(toJson(*got), c.json);
  }
}

TEST(ReadContentOptions, Cases) {
  struct Case {
    std::string content;
    std::optional<std::vector<std::string>> values;
  };
  // Keeps nullopt and an empty list apart: "null" is unreadable but "[]" is a valid list of none.
  // One bad member refuses the whole text, as with the value 1 or the maxNum 1.5. The last row
  // shows that a missing maxNum is allowed and that "Value" matches the key "value".
  const Case cases[] = {
      {"", std::nullopt},
      {"not json", std::nullopt},
      {"null", std::nullopt},
      {R"({"value":"a"})", std::nullopt},
      {R"([{"value":1}])", std::nullopt},
      {R"([{"value":"a","maxNum":1.5}])", std::nullopt},
      {"[]", std::vector<std::string>{}},
      {R"([{"value":"a","maxNum":-1},{"Value":"b"}])", std::vector<std::string>{"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const auto got = readContentOptions(c.content);
    // Has to stop the test on a mismatch, since the code below dereferences both optionals once
    // got is known to be set.
    ASSERT_EQ(got.has_value(), c.values.has_value());
    if (!got) continue;
    std::vector<std::string> values;
    for (const ChoiceOption& o : *got) values.push_back(o.Value);
    EXPECT_EQ(values, *c.values);
  }
}

// Builds a received field in which only the id, type, content and options vary. The name follows
// the id, so id 3 gives "f3", and Sort is fixed at 7 so that a later change to it shows up.
SignListDetail serverField(std::int64_t id, std::int64_t type, std::string content,
                           std::optional<std::vector<FieldNumItem>> options) {
  SignListDetail f;
  f.ID = id;
  f.ActivityID = 45480;
  f.FieldName = "f" + std::to_string(id);
  f.Type = type;
  f.IsRequired = 1;
  f.Sort = 7;
  f.Content = std::move(content);
  f.IsOpen = 1;
  f.IfDel = 2;
  f.FmFieldNumList = std::move(options);
  return f;
}

TEST(FieldToMapFromDetail, Cases) {
  // The first option has a filedNumId of 0 and the second has 88, so one list covers both the key
  // being left out and being kept. The itemId and ifDel values show whether a list was rebuilt,
  // which drops them, or passed through whole.
  const std::vector<FieldNumItem> twoOptions = {{0, 5, "牡丹", 10, 2}, {88, 6, "百合", -1, 2}};
  // The keys around fmFieldNumList are the received record's, in byte order.
  auto object = [](const std::string& head, const std::string& list, const std::string& tail) {
    // The caller passes the keys that sort before fmFieldNumList as head and those that sort after
    // "sort" as tail. The fixed "sort":7 also checks that converting a single field does not
    // renumber it.
    return R"({"activityId":45480,)" + head + R"(,"fmFieldNumList":)" + list +
           R"(,"id":3,"ifDel":2,"isOpen":1,"isRequired":1,"sort":7,)" + tail + "}";
  };
  struct Case {
    const char* name;
    SignListDetail field;
    std::string json;
  };
  // Covers the order of sources for choice types: received options, then content, then the list as
  // received. With unreadable content the last step keeps null and [] distinct. Type 1 skips all
  // of this, so its filedNumId of 0 is still written.
  const Case cases[] = {
      {"choice with options keeps filedNumId only when set", serverField(3, 4, "", twoOptions),
       object(R"("content":"","fieldName":"f3")",
              R"([{"maxNum":10,"value":"牡丹"},{"filedNumId":88,"maxNum":-1,"value":"百合"}])",
              R"("type":4)")},
      {"options win over content", serverField(3, 2, R"([{"maxNum":-1,"value":"x"}])", twoOptions),
       object(R"("content":"[{\"maxNum\":-1,\"value\":\"x\"}]","fieldName":"f3")",
              R"([{"maxNum":10,"value":"牡丹"},{"filedNumId":88,"maxNum":-1,"value":"百合"}])",
              R"("type":2)")},
      {"choice without options reads content",
       serverField(3, 2, R"([{"maxNum":-1,"value":"是"}])", std::nullopt),
       object(R"("content":"[{\"maxNum\":-1,\"value\":\"是\"}]","fieldName":"f3")",
              R"([{"maxNum":-1,"value":"是"}])", R"("type":2)")},
      {"empty option list reads content",
       serverField(3, 2, R"([{"maxNum":3,"value":"是"}])", std::vector<FieldNumItem>{}),
       object(R"("content":"[{\"maxNum\":3,\"value\":\"是\"}]","fieldName":"f3")",
              R"([{"maxNum":3,"value":"是"}])", R"("type":2)")},
      {"unreadable content keeps the missing list", serverField(3, 2, "男,女", std::nullopt),
       object(R"("content":"男,女","fieldName":"f3")", "null", R"("type":2)")},
      {"unreadable content keeps the empty list",
       serverField(3, 4, "{}", std::vector<FieldNumItem>{}),
       object(R"("content":"{}","fieldName":"f3")", "[]", R"("type":4)")},
      {"other types keep their list whole", serverField(3, 1, "", twoOptions),
       object(R"("content":"","fieldName":"f3")",
              R"([{"filedNumId":0,"ifDel":2,"itemId":5,"maxNum":10,"value":"牡丹"},)"
              R"({"filedNumId":88,"ifDel":2,"itemId":6,"maxNum":-1,"value":"百合"}])",
              R"("type":1)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(json::write(fieldToMapFromDetail(c.field)), c.json);
  }
}

TEST(BuildFieldMapsWithID, RenumbersSortAndKeepsIDs) {
  std::vector<SignListDetail> form = {serverField(11, 1, "", std::nullopt),
                                      serverField(0, 9, "", std::nullopt),
                                      serverField(13, 3, "", std::nullopt)};
  // None of these values equals its field's position, so a sort left as received would fail the
  // check below. The middle field has id 0, which must be kept as well.
  form[0].Sort = 5;
  form[1].Sort = 9;
  form[2].Sort = 12;
  const std::vector<json::Value> got = buildFieldMapsWithID(form);
  // Stops the test on a wrong count, because the loop uses the same index for got and form.
  ASSERT_EQ(got.size(), 3u);
  for (std::size_t i = 0; i < got.size(); ++i) {
    // Comparing written text also checks that a position held as a double comes out as "1" and not
    // "1.0".
    EXPECT_EQ(json::write(got[i]["sort"]), std::to_string(i));
    EXPECT_EQ(json::write(got[i]["id"]), std::to_string(form[i].ID));
  }
  EXPECT_TRUE(buildFieldMapsWithID({}).empty());
}

}  // namespace
}  // namespace brivon::model
