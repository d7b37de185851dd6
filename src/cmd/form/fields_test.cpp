// fields' record as the user meets it in help, its argument rule, and the
// listing of a form.
#include "cmd/form/fields.h"

#include <sstream>

#include "cmd/shared/test_fixture.h"

namespace brivon::cmd {
namespace {

using FieldsCommand = CommandFixture;

TEST_F(FieldsCommand, ShowsItsRecordInHelp) {
  expectHelp(
      "fields",
      "查看、添加、删除、修改活动的填表项。\n\n示例:\n"
      "  brivon fields 45480                          # 查看当前填表项\n"
      "  brivon fields 45480 --add \"性别:单选:男,女\"     # 添加单选字段\n"
      "  brivon fields 45480 --add \"备注:多行文本\"       # 添加多行文本字段（必填）\n"
      "  brivon fields 45480 --add \"是否参加:单选:是,否\" --optional  # 添加选填字段\n"
      "  brivon fields 45480 --remove 2               # 删除第2个字段\n"
      "  brivon fields 45480 --remove 1 --rename \"姓名\"  # 修改第1个字段的名称\n"
      "  brivon fields 45480 --file signlist.json      # 从JSON文件替换全部填表项",
      "fields [activityId]",
      {{"    --add string", "添加填表项，格式: \"字段名:类型\" 或 \"字段名:类型:选项1,选项2\""},
       {"    --remove int", "删除第N个填表项（序号从1开始）"},
       {"    --rename string", "修改填表项名称（需配合 --remove 指定序号）"},
       {"-F, --file string", "从JSON文件替换全部填表项"},
       {"    --optional", "添加的填表项为选填（默认必填）"}});
}

TEST_F(FieldsCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"fields"}, "accepts 1 arg(s), received 0");
  expectArgCountRefused({"fields", "1", "2"}, "accepts 1 arg(s), received 2");
}

TEST_F(FieldsCommand, RemoveTakesAnInteger) {
  login();
  Status s = run({"fields", "45480", "--remove", "二"});
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message().rfind("invalid argument \"二\" for \"--remove\" flag", 0), 0u)
      << s.message();
  EXPECT_TRUE(transport.requests.empty());
}

TEST(PrintFields, OptionLinesComeFromChoiceContentOnly) {
  model::SignListDetail choice;
  choice.FieldName = "性别";
  choice.Type = 2;
  choice.IsRequired = 1;
  choice.Content = R"([{"maxNum":-1,"value":"男"},{"maxNum":-1,"value":"女"}])";
  choice.FmFieldNumList = std::vector<model::FieldNumItem>{{0, 0, "不显示", 1, 0}};
  model::SignListDetail text = choice;
  text.FieldName = "备注";
  text.Type = 9;
  text.IsRequired = 0;
  std::ostringstream out;
  printFields(out, -3, {choice, text});
  EXPECT_EQ(out.str(),
            "\n  活动 ID: -3 的填表项 (共 2 个)\n"
            "  ─────────────────────────────────────────────\n"
            "  1. 性别  [单选] (必填)\n"
            "     选项: 男, 女\n"
            "  2. 备注  [多行文本] (选填)\n\n");
}

}  // namespace
}  // namespace brivon::cmd
