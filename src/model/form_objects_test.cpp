#include "model/form_objects.h"

#include <gtest/gtest.h>

#include "model/records.h"

namespace brivon::model {
namespace {

SignListDetail decodeField(const std::string& text) {
  Result<SignListDetail> field = decode<SignListDetail>(text);
  EXPECT_TRUE(field.ok()) << field.message();
  return field.ok() ? *field : SignListDetail{};
}

TEST(FieldToMap, AllTenKeysAndTheOptionsOfAnyType) {
  struct Case {
    const char* name;
    std::string field;
    std::string expected;
  };
  const Case cases[] = {
      {"NoOptionList",
       R"({"id":7,"activityId":45480,"fieldName":"姓名","type":1,"isRequired":1,"sort":3})",
       R"({"activityId":45480,"content":"","fieldName":"姓名","fmFieldNumList":null,"id":7,)"
       R"("ifDel":0,"isOpen":0,"isRequired":1,"sort":3,"type":1})"},
      {"EmptyOptionListStaysEmpty",
       R"({"id":7,"type":2,"content":"[{\"value\":\"是\"}]","fmFieldNumList":[]})",
       R"({"activityId":0,"content":"[{\"value\":\"是\"}]","fieldName":"","fmFieldNumList":[],)"
       R"("id":7,"ifDel":0,"isOpen":0,"isRequired":0,"sort":0,"type":2})"},
      {"OptionsKeepValueQuotaAndOnlyANonZeroId",
       R"({"id":8,"type":1,"fmFieldNumList":[{"filedNumId":0,"itemId":4,"value":"A","maxNum":-1,"ifDel":2},)"
       R"({"filedNumId":88,"itemId":5,"value":"B","maxNum":10,"ifDel":2}]})",
       R"({"activityId":0,"content":"","fieldName":"","fmFieldNumList":[{"maxNum":-1,"value":"A"},)"
       R"({"filedNumId":88,"maxNum":10,"value":"B"}],"id":8,"ifDel":0,"isOpen":0,)"
       R"("isRequired":0,"sort":0,"type":1})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(json::write(fieldToMap(decodeField(c.field))), c.expected) << c.name;
  }
}

TEST(FormFieldObjects, SortsInOrderAndSkipsDeletedNewFields) {
  std::vector<SignListDetail> fields = {
      decodeField(R"({"id":1,"fieldName":"姓名","type":1,"isRequired":1,"sort":5})"),
      decodeField(R"({"id":2,"fieldName":"手机号","type":11,"isRequired":1,"sort":9,"ifDel":1})"),
      decodeField(R"({"fieldName":"已删","type":1,"ifDel":1})"),
      decodeField(
          R"({"fieldName":"性别","type":2,"isRequired":0,"content":"[{\"value\":\"男\"}]"})"),
      decodeField(R"({"fieldName":"备注","type":9,"isRequired":1,"content":"ignored"})"),
      decodeField(R"({"fieldName":"多选","type":4,"isRequired":1})"),
  };
  const std::vector<json::Value> objects = formFieldObjects(fields);
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_EQ(objects[0]["sort"], 0);
  EXPECT_EQ(objects[0]["id"], 1.0);
  EXPECT_EQ(objects[0]["ifDel"], 0.0);
  EXPECT_EQ(objects[1]["sort"], 1);
  EXPECT_EQ(objects[1]["ifDel"], 1);
  EXPECT_EQ(objects[1]["id"], 2.0);
  EXPECT_EQ(json::write(objects[2]),
            R"({"content":"[{\"value\":\"男\"}]","fieldName":"性别","ifDel":2,"isRequired":0,)"
            R"("sort":2,"type":2})");
  // Content travels only with a choice type, and only when there is some.
  EXPECT_EQ(json::write(objects[3]),
            R"({"fieldName":"备注","ifDel":2,"isRequired":1,"sort":3,"type":9})");
  EXPECT_EQ(json::write(objects[4]),
            R"({"fieldName":"多选","ifDel":2,"isRequired":1,"sort":4,"type":4})");
  EXPECT_TRUE(formFieldObjects({}).empty());
}

}  // namespace
}  // namespace brivon::model
