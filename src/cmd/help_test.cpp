// Every command's record as the user meets it in help, one row per command
// of the table in root.cpp: its long help, its usage line, and for each flag
// the column and the help text with the default.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

// Rows are filled by position, in the order expectHelp takes the texts. The first three members
// are all strings, so reordering them would put texts in the wrong place without an error from the
// compiler.
struct HelpCase {
  // The bare name without argument placeholders: "sign-del", where the usage line is "sign-del
  // [activityId] [orderId]". It also becomes the name of the test instance, so two rows must not
  // share it.
  std::string command;
  // The whole text with its line breaks and examples. Adjacent literals are joined by the
  // compiler, so where a row splits them has no effect and need not match the splits in the
  // command's own record.
  std::string longHelp;
  // The bracketed placeholders are part of the text. A command without them, such as list, has its
  // bare name here.
  std::string use;
  // The column is short form, long name and value type, as in "-p, --page int". A flag without a
  // short form starts with four spaces so that the long names line up, and a switch such as --raw
  // has no type word. The help text ends with the default: list declares page as "页码" with "1",
  // and the row reads "页码 (default 1)". A text default is quoted, as in (default "table"), and an
  // empty one, as for update's --name, is not shown.
  std::vector<std::pair<std::string, std::string>> flags;  // {column, help text}
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HelpCase. Without it a parameter would be printed as a dump of its bytes instead of the command
// it stands for.
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.command; }

// These are literals, not values read from the command records, so a new wording in a record fails
// here until its row is changed as well. Descriptions that already mention the default still get
// the generated one behind it: copy's --with-signlist reads 默认开启 and then (default true).
const HelpCase kHelpCases[] = {
    {"api",
     "用当前登录调用一次服务接口，打印应答中的 data（JSON 格式）。用于其他命令没有覆盖的操作。\n\n"
     "路径以 / 开头，可带查询串，接在服务地址之后；不接受完整地址。有字段或 --input 时用 "
     "POST，否则用 GET；GET 时字段加入查询串。\n\n示例:\n  brivon api /cli/user/info\n"
     "  brivon api /activity/activityDetail -F activityId=45480",
     "api [path]",
     {{"-X, --method string", "请求方法: GET 或 POST"},
      {"-f, --raw-field stringArray", "添加字符串字段 key=value（a.b=1 表示嵌套）"},
      {"-F, --field stringArray",
       "添加字段 key=value: true、false、null 和数字按 JSON 类型发送，@文件 以文件内容为字符串"},
      {"    --input string", "请求体取自 JSON 文件，原样发送（- 为标准输入），不能与 -f/-F 同用"},
      {"    --raw", "原样打印服务的应答，而不只是其中的 data"}}},
    {"copy",
     "从已有活动复制配置，创建一个新的活动。\n\n示例:\n  brivon copy 45480\n"
     "  brivon copy 45480 -n \"周末聚餐第二期\"",
     "copy [activityId]",
     {{"-n, --name string", "新活动名称（默认使用源活动名称）"},
      {"    --with-signlist", "复制填表项（默认开启） (default true)"},
      {"    --with-clockin", "复制打卡配置（默认开启，仅打卡活动） (default true)"}}},
    {"fields",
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
      {"    --optional", "添加的填表项为选填（默认必填）"}}},
    {"list",
     "查看活动列表，默认查看我创建的活动。\n\n示例:\n  brivon list\n  brivon list -t 2\n"
     "  brivon list -p 2 -s 20\n  brivon list --status 1",
     "list",
     {{"-p, --page int", "页码 (default 1)"},
      {"-s, --size int", "每页条数 (default 10)"},
      {"-t, --type int", "列表类型: 1=我创建的, 2=我参加的 (default 1)"},
      {"    --status int", "活动状态: 0=全部, 1=未开始, 2=已结束, 3=进行中"}}},
    {"restart",
     "重启一个已结束的活动，可指定新的时间范围。\n\n示例:\n  brivon restart 45480\n"
     "  brivon restart 45480 -b \"2026-06-01 00:00:00\" -e \"2026-06-30 23:59:59\"",
     "restart [activityId]",
     {{"-b, --begin string", "新的开始时间"},
      {"-e, --end string", "新的结束时间"},
      {"    --confirm", "跳过确认提示"}}},
    {"sign",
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
      {"-F, --file string", "从JSON文件读取报名数据"}}},
    {"sign-clear",
     "清空某个活动的所有报名记录。\n\n⚠️ "
     "此操作不可恢复，请谨慎使用！\n\n示例:\n"
     "  brivon sign-clear 45480\n  brivon sign-clear 45480 --confirm",
     "sign-clear [activityId]",
     {{"    --confirm", "跳过确认提示"}}},
    {"sign-del",
     "删除某个活动的一条报名记录。\n\n先用 brivon signups <activityId> "
     "查看报名列表获取订单ID，再删除。\n\n示例:\n  brivon sign-del 45480 123456\n"
     "  brivon sign-del 45480 123456 --confirm",
     "sign-del [activityId] [orderId]",
     {{"    --confirm", "跳过确认提示"}}},
    {"signups",
     "查看某个活动的报名列表。\n\n示例:\n  brivon signups 45480\n"
     "  brivon signups 45480 -p 2 -s 20",
     "signups [activityId]",
     {{"-p, --page int", "页码 (default 1)"},
      {"-s, --size int", "每页条数 (default 20)"},
      {"    --all", "获取全部报名记录（每页200条，忽略 --page 和 --size）"},
      {"    --format string",
       "输出格式: table、csv、json 或 xlsx（xlsx 为 Excel/WPS 工作簿，须配合 -o；"
       "csv 中以 = + - @ 开头的单元格前加单引号，防止表格软件当作公式执行） (default \"table\")"},
      {"-o, --output string", "写入文件而不是标准输出（csv 文件带 UTF-8 BOM）"},
      {"    --json", "以 JSON 输出服务返回的数据（供脚本使用）"}}},
    {"start",
     "将一个未开始的活动立即改为进行中状态。\n\n示例:\n  brivon start 45480\n"
     "  brivon start 45480 --confirm",
     "start [activityId]",
     {{"    --confirm", "跳过确认提示"}}},
    {"stop",
     "提前结束一个正在进行中的活动。\n\n示例:\n  brivon stop 45480\n  brivon stop "
     "45480 --confirm",
     "stop [activityId]",
     {{"    --confirm", "跳过确认提示"}}},
    {"update",
     "修改已有的活动信息。\n\n示例:\n  brivon update 45480 -n \"新名称\"\n"
     "  brivon update 45480 -b \"2026-06-01 00:00:00\" -e \"2026-06-30 23:59:59\"\n"
     "  brivon update 45480 -n \"新名称\" -c \"新描述\"\n"
     "  brivon update 45480 --file update.json    # "
     "用JSON文件修改（支持填表项、打卡配置等）\n\n"
     "JSON文件模式支持修改:\n  - 活动基本信息（名称、时间、描述等）\n  - "
     "填表项（signList）\n"
     "  - 打卡配置（fmClockIn，仅打卡活动）\n  - 收费项（fmActivityChargeItemVOS）",
     "update [activityId]",
     {{"-n, --name string", "修改活动名称"},
      {"-b, --begin string", "修改开始时间"},
      {"-e, --end string", "修改结束时间"},
      {"-c, --content string", "修改活动描述"},
      {"-F, --file string", "从JSON文件修改（支持填表项、打卡配置等）"}}},
};

// The parameter comes in through WithParamInterface because CommandFixture already brings
// GoogleTest's Test base; TestWithParam would add a second one and make the class ambiguous.
class CommandHelp : public CommandFixture, public ::testing::WithParamInterface<HelpCase> {};

// Each row runs as a test of its own with a new fixture, so a mismatch in one command does not
// hide the others.
TEST_P(CommandHelp, ShowsItsRecordInHelp) {
  // A reference is enough: GoogleTest keeps the parameter alive until the test has ended.
  const HelpCase& c = GetParam();
  // The name selects the command; the other three texts are what its help is compared with.
  expectHelp(c.command, c.longHelp, c.use, c.flags);
}

// The test names carry the command's name, "sign-del" as sign_del.
INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandHelp, ::testing::ValuesIn(kHelpCases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) {
                           // A copy, since the parameter itself is const and its hyphens are still
                           // needed to call the command.
                           std::string name = info.param.command;
                           for (char& ch : name) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names. Names that differ only in "-" and "_" would become
                             // equal here, and GoogleTest rejects duplicates.
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace brivon::cmd
