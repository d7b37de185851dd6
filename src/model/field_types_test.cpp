/*
 * Checks the type-code tables in both directions, from code to display name through typeNameMap
 * and fieldTypeNames and from name back to code through fieldTypeMap.
 */
#include "model/field_types.h"

#include <gtest/gtest.h>

namespace brivon::model {
namespace {

TEST(FieldTypes, TablesHoldTheCatalogue) {
  struct Case {
    std::int64_t code;
    const char* formName;  // typeNameMap / fieldTypeMap
    const char* signName;  // fieldTypeNames
  };
  const Case cases[] = {
      {1, "文本", "文本"},         {2, "单选", "单选"},         {3, "日期", "日期"},
      {4, "多选", "多选"},         {5, "图片", "图片"},         {6, "类型6", "类型6"},
      {7, "类型7", "类型7"},       {8, "类型8", "类型8"},       {9, "多行文本", "多行文本"},
      {10, "身份证", "身份证"},    {11, "手机号", "手机号"},    {12, "类型12", "类型12"},
      {13, "数量", "数量"},        {14, "类型14", "图片上传"},  {0, "类型0", "类型0"},
      {-3, "类型-3", "类型-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(typeNameMap.displayName(c.code), c.formName);
    EXPECT_EQ(fieldTypeNames.displayName(c.code), c.signName);
    // Codes without an entry show 类型 plus the number; that text is made up for display, so it is
    // not looked up backwards.
    if (typeNameMap.nameOf(c.code)) {
      EXPECT_EQ(fieldTypeMap.codeOf(c.formName), c.code);
    }
  }
  // Codes 1 to 5, 9, 10, 11 and 13 have real names, which makes nine; the sign-up table adds 14.
  EXPECT_EQ(typeNameMap.size(), 9u);
  EXPECT_EQ(fieldTypeNames.size(), 10u);
}

TEST(FieldTypes, NameLookupIsExact) {
  EXPECT_FALSE(fieldTypeMap.codeOf("图片上传"));  // sign-up side only
  EXPECT_FALSE(fieldTypeMap.codeOf(" 文本"));
  EXPECT_FALSE(fieldTypeMap.codeOf("1"));
  EXPECT_FALSE(fieldTypeMap.codeOf(""));
}

}  // namespace
}  // namespace brivon::model
