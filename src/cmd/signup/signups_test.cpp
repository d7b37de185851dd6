// signups' record as the user meets it in help, its argument rule, and the
// progress line an export shows on a terminal only.
#include "cmd/signup/signups.h"

#include "cmd/shared/test_fixture.h"

namespace brivon::cmd {
namespace {

using SignupsCommand = CommandFixture;

TEST_F(SignupsCommand, ShowsItsRecordInHelp) {
  expectHelp("signups",
             "查看某个活动的报名列表。\n\n示例:\n  brivon signups 45480\n"
             "  brivon signups 45480 -p 2 -s 20",
             "signups [activityId]",
             {{"-p, --page int", "页码 (default 1)"},
              {"-s, --size int", "每页条数 (default 20)"},
              {"    --all", "获取全部报名记录（每页200条，忽略 --page 和 --size）"},
              {"    --format string",
               "输出格式: table、csv 或 json（csv 中以 = + - @ 开头的单元格前加单引号，"
               "防止表格软件当作公式执行） (default \"table\")"},
              {"-o, --output string", "写入文件而不是标准输出（csv 文件带 UTF-8 BOM）"},
              {"    --json", "以 JSON 输出服务返回的数据（供脚本使用）"}});
}

TEST_F(SignupsCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"signups", "1", "2"}, "accepts 1 arg(s), received 2");
}

std::string page(int records, int total) {
  std::string list;
  for (int i = 1; i <= records; ++i) list += (i > 1 ? "," : "") + std::string("{}");
  return R"({"status":1,"data":{"pageInfo":{"list":[)" + list +
         "],\"total\":" + std::to_string(total) + "}}}";
}

TEST_F(SignupsCommand, ShowsPageProgressOnlyOnATerminal) {
  login();
  for (const bool terminal : {true, false}) {
    stderrIsTerminal = terminal;
    transport.on("POST /activity/getSignListMore", 200, page(200, 250));
    transport.on("POST /activity/getSignListMore", 200, page(50, 250));
    ASSERT_TRUE(run({"signups", "45480", "--all", "--format", "csv"}).ok()) << err();
    EXPECT_EQ(err(),
              terminal ? "\r  正在获取报名记录: 第 1/2 页\r  正在获取报名记录: 第 2/2 页\n" : "");
  }
}

}  // namespace
}  // namespace brivon::cmd
