// What the user sees: help on stdout, the failure report on stderr, and
// which runs reach no handler.
#include <gtest/gtest.h>

#include "support/sample_command_tree.h"

namespace brivon::cli::sample {
namespace {

// The whole help text, compared byte for byte. Commands and flags stand in name order, and each
// help column starts at a fixed distance past the longest entry: "completion" is followed by two
// spaces, "--server string" by three. A longer command or flag name therefore shifts every line of
// its block here.
const char kRootHelp[] =
    "brivon活动命令行工具 - 通过终端管理你的brivon活动\n"
    "\n"
    "Usage:\n"
    "  brivon [flags]\n"
    "  brivon [command]\n"
    "\n"
    "Available Commands:\n"
    "  completion  Generate the autocompletion script for the specified shell\n"
    "  copy        复制活动创建一个新的\n"
    "  create      创建brivon活动\n"
    "  get         查看活动详情\n"
    "  help        Help about any command\n"
    "  list        查看活动列表\n"
    "  sign        报名（代报名）\n"
    "  sign-del    删除单条报名记录\n"
    "  stop        提前结束活动\n"
    "\n"
    "Flags:\n"
    "      --appid string    小程序 appid (default \"wx0123456789abcdef\")\n"
    "  -h, --help            help for brivon\n"
    "      --server string   后端服务地址 (default \"https://api.example.com\")\n"
    "\n"
    "Use \"brivon [command] --help\" for more information about a command.\n";

// The tail of each command's usage. It holds no --help, because help is listed among the command's
// own flags, and its column is padded for this block alone, so a long flag of a command does not
// move it.
const char kGlobalFlags[] =
    "Global Flags:\n"
    "      --appid string    小程序 appid (default \"wx0123456789abcdef\")\n"
    "      --server string   后端服务地址 (default \"https://api.example.com\")\n";

// Starts at "Usage:" and not at the description, so the same text serves two places: get's help,
// after the description and an empty line, and the failure report, after the error line.
const std::string kGetUsage = std::string(
                                  "Usage:\n"
                                  "  brivon get [activityId] [flags]\n"
                                  "\n"
                                  "Flags:\n"
                                  "  -h, --help   help for get\n"
                                  "\n") +
                              kGlobalFlags;

// Flags are ordered by long name, so -f (fields) comes before -F (file), and the shorthand plays
// no part. The word after a name is the kind of its value. In the command's own block only --type
// prints a default.
const std::string kCreateHelp =
    std::string(
        "创建brivon活动\n"
        "\n"
        "Usage:\n"
        "  brivon create [flags]\n"
        "\n"
        "Flags:\n"
        "  -f, --fields string   填表项，逗号分隔（如: 姓名,手机号,备注）\n"
        "  -F, --file string     从JSON文件创建活动（支持完整配置）\n"
        "  -h, --help            help for create\n"
        "  -n, --name string     活动名称（必填）\n"
        "  -t, --type int        活动类型: 101=收费报名, 106=brivon报名, 109=打卡brivon (default "
        "106)\n"
        "\n") +
    kGlobalFlags;

using CommandTreeReport = SampleTreeTest;

// All six lines name no command to run: no words at all, a global flag alone, the ways to ask for
// help, and help switched off. Each must end in success with the same text on stdout and nothing
// on stderr.
TEST_F(CommandTreeReport, BareRootPrintsTheRootHelp) {
  // With "--help=false" help is not asked for, yet the root still prints it, since without a
  // command it has nothing else to do.
  for (const auto& line : std::vector<std::vector<std::string>>{
           {}, {"--server", "https://x"}, {"-h"}, {"--help"}, {"help"}, {"--help=false"}}) {
    SCOPED_TRACE(::testing::PrintToString(line));
    const Outcome outcome = run(line);
    EXPECT_TRUE(outcome.status.ok());
    EXPECT_EQ(outcome.out, kRootHelp);
    EXPECT_EQ(outcome.err, "");
  }
  EXPECT_TRUE(calls_.empty());
}

// A command's help is its description, an empty line and its usage. A flag without a shorthand,
// such as --field or --with-clockin, is indented by six spaces so that its long name lines up with
// those written after "-h, ".
TEST_F(CommandTreeReport, HelpOfACommandListsItsFlagsThenTheGlobalOnes) {
  EXPECT_EQ(run({"create", "--help"}).out, kCreateHelp);
  EXPECT_EQ(run({"get", "-h"}).out, "查看活动详情\n\n" + kGetUsage);
  EXPECT_EQ(run({"sign", "-h"}).out,
            std::string("报名（代报名）\n"
                        "\n"
                        "Usage:\n"
                        "  brivon sign [activityId] [flags]\n"
                        "\n"
                        "Flags:\n"
                        "      --field stringArray   填表项值，格式: 字段名=值（多选用逗号分隔）\n"
                        "  -F, --file string         从JSON文件读取报名数据\n"
                        "  -h, --help                help for sign\n"
                        "\n") +
                kGlobalFlags);
  // Switches show no value kind after their name, but one that is on by default still prints
  // "(default true)", even where the description already says so in words.
  EXPECT_EQ(
      run({"copy", "-h"}).out,
      std::string("复制活动创建一个新的\n"
                  "\n"
                  "Usage:\n"
                  "  brivon copy [activityId] [flags]\n"
                  "\n"
                  "Flags:\n"
                  "  -h, --help            help for copy\n"
                  "  -n, --name string     新活动名称（默认使用源活动名称）\n"
                  "      --with-clockin    复制打卡配置（默认开启，仅打卡活动） (default true)\n"
                  "      --with-signlist   复制填表项（默认开启） (default true)\n"
                  "\n") +
          kGlobalFlags);
}

// Help is found before the command, after its arguments or through the help command, and the text
// is the same each time. Argument counts are not enforced then: "extra" would be one argument too
// many for create's usage line, and it draws no error.
TEST_F(CommandTreeReport, HelpWinsOverArgumentCountsAndRunsNothing) {
  // In "-hnX" the letters are read one by one: h asks for help, then n takes the rest, "X", as its
  // value. X is thus never looked up as a shorthand. Compare "-hx" in the failure table below,
  // where x is unknown and the error wins over help.
  for (const auto& line : std::vector<std::vector<std::string>>{
           {"create", "-h"},
           {"create", "-n", "x", "--help"},
           {"-h", "create"},
           {"--server", "https://x", "create", "-h", "extra"},
           {"help", "create"},
           {"create", "-hnX"},
       }) {
    SCOPED_TRACE(::testing::PrintToString(line));
    const Outcome outcome = run(line);
    EXPECT_TRUE(outcome.status.ok());
    EXPECT_EQ(outcome.out, kCreateHelp);
    EXPECT_EQ(outcome.err, "");
  }
  // get takes exactly one argument, so without the help flag both lines would fail, with 0 and
  // with 2 arguments received.
  for (const auto& line :
       std::vector<std::vector<std::string>>{{"get", "--help"}, {"get", "1", "2", "-h"}}) {
    EXPECT_EQ(run(line).out, "查看活动详情\n\n" + kGetUsage);
  }
  EXPECT_TRUE(calls_.empty());
}

// The report goes to stderr and stdout stays empty, so output piped from a failed run holds no
// error text. The handler is not reached, because the count is checked first.
TEST_F(CommandTreeReport, FailureReportIsTheErrorThenTheUsageAndAnEmptyLine) {
  const Outcome outcome = run({"get"});
  ASSERT_FALSE(outcome.status.ok());
  EXPECT_EQ(outcome.status.message(), "accepts 1 arg(s), received 0");
  // The usage already ends in a newline, so the one added here makes the empty line that closes
  // the report.
  EXPECT_EQ(outcome.err, "Error: accepts 1 arg(s), received 0\n" + kGetUsage + "\n");
  EXPECT_EQ(outcome.out, "");
  EXPECT_TRUE(calls_.empty());
}

// One command line and its expected failure. The message is compared twice: as the status message
// and, after "Error: ", as the start of stderr.
struct FailureCase {
  std::vector<std::string> line;
  std::string message;
  std::string usageOf;  // the command whose usage follows; "" for the root
};

// Failures come from argument counts, flag lookup, flag syntax, missing values, value parsing and
// the handler, and all take the same report form. Which usage follows depends on whether a command
// was found before the error was reported.
TEST_F(CommandTreeReport, EveryFailureButAnUnknownCommandShowsTheUsage) {
  const FailureCase cases[] = {
      {{"get", "1", "2"}, "accepts 1 arg(s), received 2", "get"},
      {{"sign-del", "45480"}, "accepts 2 arg(s), received 1", "sign-del"},
      {{"stop"}, "accepts 1 arg(s), received 0", "stop"},
      {{"get", "-3"}, "unknown shorthand flag: '3' in -3", "get"},
      {{"stop", "5", "-x"}, "unknown shorthand flag: 'x' in -x", "stop"},
      {{"create", "-hx"}, "unknown shorthand flag: 'x' in -x", "create"},
      {{"create", "-名"}, "unknown shorthand flag: '名' in -名", "create"},
      {{"create", "--foo"}, "unknown flag: --foo", "create"},
      {{"create", "--foo=1"}, "unknown flag: --foo", "create"},
      {{"--foo", "get", "5"}, "unknown flag: --foo", "get"},
      {{"get", "5", "--confirm"}, "unknown flag: --confirm", "get"},
      {{"get", "---x"}, "bad flag syntax: ---x", "get"},
      {{"get", "--=x"}, "bad flag syntax: --=x", "get"},
      {{"create", "-n"}, "flag needs an argument: 'n' in -n", "create"},
      {{"create", "--name"}, "flag needs an argument: --name", "create"},
      {{"create", "-n", "x", "--type"}, "flag needs an argument: --type", "create"},
      {{"create", "-t", "abc"},
       R"(invalid argument "abc" for "-t, --type" flag: invalid syntax)",
       "create"},
      {{"create", "--type=12.5"},
       R"(invalid argument "12.5" for "-t, --type" flag: invalid syntax)",
       "create"},
      {{"create", "-t", "9223372036854775808"},
       R"(invalid argument "9223372036854775808" for "-t, --type" flag: value out of range)",
       "create"},
      {{"list", "--status", "x"},
       R"(invalid argument "x" for "--status" flag: invalid syntax)",
       "list"},
      {{"copy", "5", "--with-signlist=maybe"},
       R"(invalid argument "maybe" for "--with-signlist" flag: invalid syntax)",
       "copy"},
      {{"stop", "5", "--confirm="},
       R"(invalid argument "" for "--confirm" flag: invalid syntax)",
       "stop"},
      // The handler's own failure.
      {{"get", "abc"}, "活动ID必须是数字", "get"},
      // Before any subcommand, the root reports.
      {{"--server"}, "flag needs an argument: --server", ""},
      {{"--foo"}, "unknown flag: --foo", ""},
      {{"-n", "x"}, "unknown shorthand flag: 'n' in -n", ""},
      // A word after an unknown flag is taken for its value, not for an
      // unknown command; a close flag is suggested.
      {{"--sever", "http://x", "list"},
       "unknown flag: --sever\n\nDid you mean this?\n\t--server\n",
       ""},
      {{"-x", "http://x", "list"}, "unknown shorthand flag: 'x' in -x", ""},
      {{"create", "--nmae", "x"},
       "unknown flag: --nmae\n\nDid you mean this?\n\t--name\n",
       "create"},
      {{"--sever=http://x", "list"},
       "unknown flag: --sever\n\nDid you mean this?\n\t--server\n",
       "list"},
      {{"completion"}, "accepts 1 arg(s), received 0", "completion"},
      {{"completion", "tcsh"},
       R"(unsupported shell "tcsh": use bash, zsh, fish or powershell)",
       "completion"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.line));
    // Starts each row's count at zero, so the one handler run of {"get", "abc"} cannot be counted
    // again in the rows after it.
    calls_.clear();
    const Outcome outcome = run(c.line);
    // ASSERT leaves the whole test, so a row that unexpectedly succeeds also stops the rows after
    // it.
    ASSERT_FALSE(outcome.status.ok());
    EXPECT_EQ(outcome.status.message(), c.message);
    // A message with a suggestion ends in its own newline, so the one added here leaves an empty
    // line before the usage.
    EXPECT_EQ(outcome.err, "Error: " + c.message + "\n" + usageOf(c.usageOf) + "\n");
    EXPECT_EQ(outcome.out, "");
    // This row alone passes flag parsing and the argument count, so its failure comes from inside
    // the handler.
    const bool handlerRan = c.line == std::vector<std::string>{"get", "abc"};
    EXPECT_EQ(calls_.size(), handlerRan ? 1u : 0u);
  }
}

// Needs no field for a usage, since the report for an unknown command ends in a fixed hint.
struct UnknownCase {
  std::vector<std::string> line;
  std::string message;
};

TEST_F(CommandTreeReport, UnknownCommandPointsToHelpAndSuggestsCloseNames) {
  // A name is suggested when it is a few edits away or begins with the typed word. From "lst",
  // list is one edit away and get two; from "sign-", sign is one edit away, while sign-del needs
  // three and qualifies by its beginning. Case is ignored, as "CREATE" shows. After "--" the word
  // "-3" is no longer a flag, so it is read as a command name.
  const UnknownCase cases[] = {
      {{"nosuch"}, R"(unknown command "nosuch" for "brivon")"},
      {{"--server", "https://x", "nosuch", "-h"}, R"(unknown command "nosuch" for "brivon")"},
      {{"lst"}, "unknown command \"lst\" for \"brivon\"\n\nDid you mean this?\n\tget\n\tlist\n"},
      {{"CREATE", "-n", "x"},
       "unknown command \"CREATE\" for \"brivon\"\n\nDid you mean this?\n\tcreate\n"},
      {{"sign-"},
       "unknown command \"sign-\" for \"brivon\"\n\nDid you mean this?\n\tsign\n\tsign-del\n"},
      {{"complet"},
       "unknown command \"complet\" for \"brivon\"\n\nDid you mean this?\n\tcompletion\n"},
      // One edit from "help", but help is never suggested.
      {{"hlp"}, R"(unknown command "hlp" for "brivon")"},
      {{"--", "-3"}, R"(unknown command "-3" for "brivon")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.line));
    const Outcome outcome = run(c.line);
    ASSERT_FALSE(outcome.status.ok());
    EXPECT_EQ(outcome.status.message(), c.message);
    EXPECT_EQ(outcome.err, "Error: " + c.message + "\nRun 'brivon --help' for usage.\n");
    EXPECT_EQ(outcome.out, "");
  }
  EXPECT_TRUE(calls_.empty());
}

// The hint follows the message after one newline. A message with suggestions already ends in a
// newline, which makes the empty line; a plain one does not.
TEST_F(CommandTreeReport, UnknownCommandReportHasAnEmptyLineBeforeTheHint) {
  EXPECT_EQ(run({"lst"}).err,
            "Error: unknown command \"lst\" for \"brivon\"\n"
            "\n"
            "Did you mean this?\n"
            "\tget\n"
            "\tlist\n"
            "\n"
            "Run 'brivon --help' for usage.\n");
  EXPECT_EQ(run({"nosuch"}).err,
            "Error: unknown command \"nosuch\" for \"brivon\"\n"
            "Run 'brivon --help' for usage.\n");
}

// Asking help about an unknown topic counts as success and answers on stdout, unlike running the
// same word as a command, which fails on stderr.
TEST_F(CommandTreeReport, HelpCommandExplainsItselfAndUnknownTopics) {
  const Outcome self = run({"help", "help"});
  EXPECT_TRUE(self.status.ok());
  EXPECT_EQ(self.out,
            "Help provides help for any command in the application.\n"
            "Simply type brivon help [path to command] for full details.\n"
            "\n"
            "Usage:\n"
            "  brivon help [command] [flags]\n"
            "\n"
            "Flags:\n"
            "  -h, --help   help for help\n"
            "\n" +
                std::string(kGlobalFlags));

  const Outcome unknown = run({"help", "nosuch"});
  EXPECT_TRUE(unknown.status.ok());
  // The root's usage ends the text directly, without the extra empty line of a failure report.
  EXPECT_EQ(unknown.out, "Unknown help topic \"nosuch\"\n" + usageOf(""));
  EXPECT_EQ(unknown.err, "");
}

// The words cover command names, flags of single commands and a global flag. They are searched
// without dashes, because fish scripts write a long flag as "-l server" and not as "--server".
TEST_F(CommandTreeReport, CompletionScriptComesFromTheTable) {
  for (const char* shell : {"bash", "zsh", "fish", "powershell"}) {
    SCOPED_TRACE(shell);
    const Outcome outcome = run({"completion", shell});
    ASSERT_TRUE(outcome.status.ok()) << outcome.err;
    for (const char* word : {"sign-del", "with-signlist", "server", "field", "completion"}) {
      EXPECT_NE(outcome.out.find(word), std::string::npos) << word;
    }
  }
  // rfind with position 0 can match only at the very start, so the result 0 means that the script
  // begins with this line.
  EXPECT_EQ(run({"completion", "bash"}).out.rfind("# bash completion for brivon\n", 0), 0u);
}

}  // namespace
}  // namespace brivon::cli::sample
