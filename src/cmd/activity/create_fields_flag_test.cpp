/*
 * Runs parseFieldsFlag over a table of flag texts and compares each returned field with the
 * expected one at the same index. A row's label names its test instance and is also what gtest
 * prints for the row.
 */
#include "cmd/activity/create_fields_flag.h"

#include <gtest/gtest.h>

namespace brivon::cmd {
namespace {

// Only the parts that vary with the input; IsRequired and Content are the same for every row, so
// the test body holds them.
struct Expected {
  std::string name;
  std::int64_t type;
  std::int64_t sort;
};

struct FieldListCase {
  // Becomes part of the test name, so it must be unique and use only letters, digits and
  // underscores.
  const char* label;
  std::string input;
  std::vector<Expected> fields;
};

// gtest finds this by argument-dependent lookup; without it a failing row would be printed as raw
// bytes.
void PrintTo(const FieldListCase& c, std::ostream* os) { *os << c.label; }

class ParseFieldsTest : public ::testing::TestWithParam<FieldListCase> {};

TEST_P(ParseFieldsTest, SplitsTrimsAndTypes) {
  const FieldListCase& c = GetParam();
  const std::vector<model::SignField> got = parseFieldsFlag(c.input);
  // An ASSERT, because a wrong size must stop the test before the loop indexes past the end of
  // c.fields.
  ASSERT_EQ(got.size(), c.fields.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].FieldName, c.fields[i].name);
    EXPECT_EQ(got[i].Type, c.fields[i].type);
    EXPECT_EQ(got[i].Sort, c.fields[i].sort);
    EXPECT_EQ(got[i].IsRequired, 1);
    EXPECT_EQ(got[i].Content, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ParseFieldsTest,
    ::testing::Values(
        // Blank pieces are skipped but keep their number; only an exact
        // name picks a type, so 身份证号 is text.
        FieldListCase{"BlanksKeepTheirNumber",
                      "姓名, 手机号 ,,备注,身份证号",
                      {{"姓名", 1, 0}, {"手机号", 11, 1}, {"备注", 9, 3}, {"身份证号", 1, 4}}},
        FieldListCase{"EveryNamedType",
                      "手机号,身份证,日期,图片,照片,备注,说明,描述,年龄",
                      {{"手机号", 11, 0},
                       {"身份证", 10, 1},
                       {"日期", 3, 2},
                       {"图片", 5, 3},
                       {"照片", 5, 4},
                       {"备注", 9, 5},
                       {"说明", 9, 6},
                       {"描述", 9, 7},
                       {"年龄", 1, 8}}},
        FieldListCase{"FullWidthCommaIsPartOfTheName", "姓名，手机号", {{"姓名，手机号", 1, 0}}},
        FieldListCase{"IdeographicSpaceIsTrimmed",
                      "\u3000日期\u3000,\t图片 ",
                      {{"日期", 3, 0}, {"图片", 5, 1}}},
        FieldListCase{"CommaOnly", ",", {}}, FieldListCase{"BlanksOnly", " , \u3000 ,", {}},
        FieldListCase{"TrailingComma", "说明文字,", {{"说明文字", 1, 0}}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace brivon::cmd
