// sign's argument rule, how the --field values are read, and the answers
// file.
#include "cmd/signup/sign.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using SignCommand = CommandFixture;

TEST_F(SignCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"sign"}, "accepts 1 arg(s), received 0");
  expectArgCountRefused({"sign", "1", "--field", "a=b", "2"}, "accepts 1 arg(s), received 2");
}

TEST(ReadFieldValues, LaterValuesReplaceEarlierOnes) {
  Result<model::FieldValues> got =
      readFieldValues({"姓名=甲", " 花 : 牡丹,百合 ", "姓名:乙", "备注=a:b", "备注:a=b"});
  ASSERT_TRUE(got.ok()) << got.message();
  const model::FieldValues expected = {
      {"姓名", "乙"}, {"花", "牡丹,百合"}, {"备注", "a:b"}, {"备注:a", "b"}};
  EXPECT_EQ(*got, expected);
}

TEST(ReadFieldValues, StopsAtTheFirstValueWithoutASeparator) {
  struct Case {
    std::vector<std::string> fields;
    std::string message;
  };
  const Case cases[] = {
      {{"姓名=甲", "姓名张三", "x"}, "参数格式错误: \"姓名张三\"，应为 字段名=值 或 字段名:值"},
      {{""}, "参数格式错误: \"\"，应为 字段名=值 或 字段名:值"},
      {{"say \"hi\"\n"}, "参数格式错误: \"say \\\"hi\\\"\\n\"，应为 字段名=值 或 字段名:值"},
  };
  for (const Case& c : cases) {
    Result<model::FieldValues> got = readFieldValues(c.fields);
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.message(), c.message);
  }
}

}  // namespace
}  // namespace brivon::cmd
