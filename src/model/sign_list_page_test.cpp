/*
 * Checks how a page of sign-up records is decoded: records stay raw while the form becomes typed
 * fields, and a value of the wrong kind fails with the path of its member.
 */
#include "model/sign_list_page.h"

#include <gtest/gtest.h>

#include "model/decode.h"

namespace brivon::model {
namespace {

TEST(SignListPage, KeepsEachRecordRawAndReadsTheForm) {
  SignListPage page;
  // The list mixes an object, a string and a null, and still decodes with all three kept. The id
  // needs more than 32 bits and must remain an integer.
  ASSERT_TRUE(decodeInto(R"({"pageInfo":{"list":[{"id":13800138000},"x",null],"total":3},)"
                         R"("fieldList":[{"id":1,"fieldName":"姓名","type":1}]})",
                         page)
                  .ok());
  ASSERT_EQ(page.PageInfo.List.size(), 3u);
  EXPECT_TRUE(page.PageInfo.List[0]["id"].is_number_integer());
  EXPECT_TRUE(page.PageInfo.List[1].is_string());
  EXPECT_EQ(page.PageInfo.Total, 3);
  ASSERT_EQ(page.FieldList.size(), 1u);
  EXPECT_EQ(page.FieldList[0].FieldName, "姓名");
}

TEST(SignListPage, NamesTheMemberThatDoesNotFit) {
  struct Case {
    const char* data;
    const char* message;
  };
  // The message gives the path from the outer record down, or only the record's name when the top
  // value itself is wrong.
  const Case cases[] = {
      {R"({"pageInfo":{"total":"3"}})",
       "json: cannot unmarshal string into field SignListPage.pageInfo.total of type int64"},
      {R"({"pageInfo":{"list":{}}})",
       "json: cannot unmarshal object into field SignListPage.pageInfo.list of type []value"},
      {"[]", "json: cannot unmarshal array into value of type SignListPage"},
  };
  for (const auto& c : cases) {
    SignListPage page;
    Status s = decodeInto(std::string_view(c.data), page);
    ASSERT_FALSE(s.ok()) << c.data;
    EXPECT_EQ(s.message(), c.message);
  }
  SignListPage empty;
  // A JSON null counts as success and leaves the list empty.
  EXPECT_TRUE(decodeInto(std::string_view("null"), empty).ok());
  EXPECT_TRUE(empty.PageInfo.List.empty());
}

}  // namespace
}  // namespace brivon::model
