// The command records of list, update, stop, start, restart and copy as the
// user meets them in help: long help, usage line, flags with shorthands,
// kinds, help texts and defaults.
#include <utility>

#include "cmd/shared/test_fixture.h"

namespace brivon::cmd {
namespace {

// One command's expected help. name is also the word the test runs, and flags need not be
// complete: copy also has a json flag, which its case leaves out. A flag without a shorthand is
// written with four spaces where "-x, " would stand.
struct HelpCase {
  const char* name;
  std::string longHelp;
  std::string use;
  // Each flag's "-x, --name kind" column and its help text with default.
  std::vector<std::pair<std::string, std::string>> flags;
};

// GoogleTest finds this overload by the argument's type and shows the name when a case fails,
// instead of the bytes of the struct.
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class CommandHelpTest : public CommandFixture, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(CommandHelpTest, ShowsTheRecord) {
  const HelpCase& c = GetParam();
  ASSERT_TRUE(run({c.name, "--help"}).ok());
  const std::string help = out();
  // rfind from position 0 matches only at the very start, so this pins the long help, the blank
  // line and the usage line together. For list the last part reads "brivon list [flags]".
  EXPECT_EQ(help.rfind(c.longHelp + "\n\nUsage:\n  brivon " + c.use + " [flags]\n", 0), 0u) << help;
  for (const auto& [column, text] : c.flags) {
    // The spaces around the column make it match as a whole: the one after "-p, --page int" means
    // that the kind has to end there and cannot be the start of a longer word.
    const auto at = help.find("  " + column + " ");
    // The rest of the loop body needs a real position: substr with npos would throw, so a missing
    // flag ends the test here.
    ASSERT_NE(at, std::string::npos) << column << "\n" << help;
    const auto lineEnd = help.find('\n', at);
    // Matching at the end of the line also catches a default that should not be shown: the
    // --status line has to end with 3=未开始, so a trailing "(default 0)" would fail.
    EXPECT_TRUE(help.substr(at, lineEnd - at).ends_with(" " + text)) << column << "\n" << help;
  }
  EXPECT_TRUE(transport.requests.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Records, CommandHelpTest,
    ::testing::Values(
        HelpCase{
            "list",
            "查看活动列表，默认查看我创建的活动。\n\n示例:\n  brivon list\n  brivon list -t 2\n"
            "  brivon list -p 2 -s 20\n  brivon list --status 1",
            "list",
            {{"-p, --page int", "页码 (default 1)"},
             {"-s, --size int", "每页条数 (default 10)"},
             {"-t, --type int", "列表类型: 1=我创建的, 2=我参加的 (default 1)"},
             {"    --status int", "活动状态: 0=全部, 1=进行中, 2=已结束, 3=未开始"}}},
        HelpCase{"update",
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
        HelpCase{"stop",
                 "提前结束一个正在进行中的活动。\n\n示例:\n  brivon stop 45480\n  brivon stop "
                 "45480 --confirm",
                 "stop [activityId]",
                 {{"    --confirm", "跳过确认提示"}}},
        HelpCase{"start",
                 "将一个未开始的活动立即改为进行中状态。\n\n示例:\n  brivon start 45480\n"
                 "  brivon start 45480 --confirm",
                 "start [activityId]",
                 {{"    --confirm", "跳过确认提示"}}},
        HelpCase{"restart",
                 "重启一个已结束的活动，可指定新的时间范围。\n\n示例:\n  brivon restart 45480\n"
                 "  brivon restart 45480 -b \"2026-06-01 00:00:00\" -e \"2026-06-30 23:59:59\"",
                 "restart [activityId]",
                 {{"-b, --begin string", "新的开始时间"},
                  {"-e, --end string", "新的结束时间"},
                  {"    --confirm", "跳过确认提示"}}},
        HelpCase{"copy",
                 "从已有活动复制配置，创建一个新的活动。\n\n示例:\n  brivon copy 45480\n"
                 "  brivon copy 45480 -n \"周末聚餐第二期\"",
                 "copy [activityId]",
                 {{"-n, --name string", "新活动名称（默认使用源活动名称）"},
                  {"    --with-signlist", "复制填表项（默认开启） (default true)"},
                  {"    --with-clockin", "复制打卡配置（默认开启，仅打卡活动） (default true)"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here name is only the label of the case, and the command line stands in args. GoogleTest needs
// the labels to be distinct and made of letters, digits and underscores.
struct ArgCountCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

void PrintTo(const ArgCountCase& c, std::ostream* os) { *os << c.name; }

class ArgCountTest : public CommandFixture, public ::testing::WithParamInterface<ArgCountCase> {};

TEST_P(ArgCountTest, ChecksBeforeTheHandler) {
  const ArgCountCase& c = GetParam();
  // Logged in first, so that a missing login cannot be the reason why no request goes out.
  login();
  Status s = run(c.args);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), c.message);
  EXPECT_TRUE(transport.requests.empty());
}

// UpdateNone shows that the value of a flag is not counted as an argument: in "update -n x" the x
// belongs to -n, which leaves 0 of the 1 required.
INSTANTIATE_TEST_SUITE_P(
    Rules, ArgCountTest,
    ::testing::Values(ArgCountCase{"StopNone", {"stop"}, "accepts 1 arg(s), received 0"},
                      ArgCountCase{"StartTwo", {"start", "1", "2"}, "accepts 1 arg(s), received 2"},
                      ArgCountCase{"RestartNone", {"restart"}, "accepts 1 arg(s), received 0"},
                      ArgCountCase{"CopyTwo", {"copy", "1", "2"}, "accepts 1 arg(s), received 2"},
                      ArgCountCase{
                          "UpdateNone", {"update", "-n", "x"}, "accepts 1 arg(s), received 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivon::cmd
