// sign's record as the user meets it in help, its argument rule, how the
// --field values are read, and the answers file.
#include "cmd/signup/sign.h"

#include "cmd/shared/test_fixture.h"

namespace brivon::cmd {
namespace {

using SignCommand = CommandFixture;

TEST_F(SignCommand, ShowsItsRecordInHelp) {
  expectHelp("sign",
             "为当前用户报名参加活动。\n\n用法1 - 自动构建填表项:\n"
             "  brivon sign 45522 --field \"姓名:张三\" --field \"常用电话:13800138000\" "
             "--field \"今晚吃什么:火锅\"\n"
             "  brivon sign 45522 --field \"姓名:李四\" --field \"喜欢什么花:牡丹,百合\"\n\n"
             "  多选用逗号分隔选项，单选直接填值。Windows cmd 下用冒号(:)分隔字段名和值。\n\n"
             "用法2 - JSON文件:\n  brivon sign 45522 --file sign.json\n\n"
             "  sign.json 内容示例（完整 signInfo 数组）:\n  [\n"
             "    {\"fieldName\":\"姓名\",\"type\":1,\"value\":\"张三\"},\n"
             "    {\"fieldName\":\"常用电话\",\"type\":11,\"value\":\"13800138000\"},\n"
             "    {\"fieldName\":\"今晚吃什么\",\"type\":2,\"value\":\"火锅\"},\n"
             "    {\"fieldName\":\"喜欢什么花\",\"type\":4,\"value\":[\"牡丹\",\"百合\"]}\n  ]",
             "sign [activityId]",
             {{"    --field stringArray", "填表项值，格式: 字段名=值（多选用逗号分隔）"},
              {"-F, --file string", "从JSON文件读取报名数据"}});
}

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
