/*
 * Tests the manual page in three stages: troffEscape on single strings, manPage on a small
 * hand-written table, and CommandTree::manualTable against the help the same tree prints. The page
 * tests look for fragments with their line breaks included, so a match also fixes which troff
 * lines follow each other. sampleManual() returns a fresh table on each call, which lets a test
 * change its copy without touching the others.
 */
#include "cli/man_page.h"

#include <gtest/gtest.h>

#include "support/sample_command_tree.h"

namespace brivon::cli {
namespace {

// A plain byte search, so the backslashes and brackets of troff text need no escaping beyond that
// of C++ literals.
bool contains(const std::string& page, const std::string& piece) {
  return page.find(piece) != std::string::npos;
}

// The \fBbold case matters because an unescaped backslash would switch the font instead of being
// printed. The multi-line case shows that the line-start rule applies again after each line break,
// and the ".." case that only the first dot needs the guard.
TEST(TroffEscape, KeepsTroffFromReadingTextAsItsOwn) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"plain 中文", "plain 中文"},
      {"--server", "\\-\\-server"},
      {"a\\b", "a\\eb"},
      {"\\fBbold", "\\efBbold"},
      // A leading dot or apostrophe would be a request; elsewhere it is text.
      {".SH NAME", "\\&.SH NAME"},
      {"'br", "\\&'br"},
      {"x.y 'z'", "x.y 'z'"},
      {"one\n.two\n'three\n four", "one\n\\&.two\n\\&'three\n four"},
      {"..", "\\&.."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(troffEscape(c.text), c.escaped) << c.text;
}

// The commands stand out of name order, stop before create, so a page that lists create first
// shows that manPage sorted them.
ManualTable sampleManual() {
  ManualTable table;
  table.program = "app";
  table.shortHelp = "活动管理";
  table.longHelp = "活动管理工具\n\n.hidden";
  table.globalFlags = {{"server", 0, FlagKind::Text, "https://a", "后端服务地址"},
                       {"help", 'h', FlagKind::Switch, "", "help for app"}};
  // The three commands cover the ways manPage can describe one: stop has a summary only, create a
  // summary and a different description, and zap neither.
  table.commands = {
      {"stop",
       "app stop [activityId] [flags]",
       "提前结束活动",
       "",
       {{"confirm", 0, FlagKind::Switch, "", "跳过确认"}}},
      {"create",
       "app create [flags]",
       "创建活动",
       "创建活动。\n\n示例:\n  app create -n \"周末\" -t 106\n'quoted' line\n",
       {{"type", 't', FlagKind::Integer, "106", "活动类型"},
        {"with-list", 0, FlagKind::Switch, "true", "复制填表项"},
        {"field", 0, FlagKind::TextList, "", "字段名=值"}}},
      // Nothing to say gives no blank input lines.
      {"zap", "app zap [flags]", "", "", {{"force", 0, FlagKind::Switch, "", ""}}},
  };
  // These sections keep the order given here. The note text starting with "--server" shows that
  // prose is escaped as well as flags.
  table.closingSections = {{"ENVIRONMENT", {{"APP_SERVER", "--server 的默认值"}}},
                           {"FILES", {{"~/.app/config.json", "登录信息"}}}};
  return table;
}

TEST(ManPage, HasTheSectionsInOrder) {
  const std::string page = manPage(sampleManual(), "1.2 (abc)");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check.
  EXPECT_EQ(page.rfind(".\\\" -*- coding: UTF-8 -*-\n", 0), 0u) << page;
  // The name is the program in capitals, and the empty "" after the section number is the slot
  // that withDate fills later.
  const char* sections[] = {".TH \"APP\" 1 \"\" \"app 1.2 (abc)\" \"User Commands\"\n",
                            ".SH NAME\napp \\- 活动管理\n",
                            ".SH SYNOPSIS\n",
                            ".SH DESCRIPTION\n",
                            ".SH \"GLOBAL OPTIONS\"\n",
                            ".SH COMMANDS\n",
                            ".SS \"create\"\n",
                            ".SS \"stop\"\n",
                            ".SH \"ENVIRONMENT\"\n",
                            ".SH \"FILES\"\n"};
  // Each search starts at the top of the page, so `at` is the first place a heading occurs;
  // requiring it not to fall below the previous one proves the order.
  std::size_t last = 0;
  for (const char* section : sections) {
    const std::size_t at = page.find(section);
    // Stops the test on a missing heading: npos is the largest value, and storing it in `last`
    // would make the later order checks fail too.
    ASSERT_NE(at, std::string::npos) << section << "\n" << page;
    EXPECT_GE(at, last) << section;
    last = at;
  }
}

TEST(ManPage, DescribesEveryCommandAndFlag) {
  const std::string page = manPage(sampleManual(), "1.2");
  // zap sorts last and its flag has no help, so the final fragment runs from the tag line straight
  // into the .SH of the first closing section. The create fragment shows that the line break
  // ending its description leaves no extra line before .fi.
  const char* pieces[] = {
      // Usage lines in the synopsis and in each subsection.
      "\\fBapp create [flags]\\fR\n",
      "\\fBapp stop [activityId] [flags]\\fR\n",
      // Flags: tag line, then help with the default help shows.
      ".TP\n\\fB\\-\\-server\\fR \\fIstring\\fR\n后端服务地址 (default \"https://a\")\n",
      ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nhelp for app\n",
      ".TP\n\\fB\\-t\\fR, \\fB\\-\\-type\\fR \\fIint\\fR\n活动类型 (default 106)\n",
      ".TP\n\\fB\\-\\-with\\-list\\fR\n复制填表项 (default true)\n",
      ".TP\n\\fB\\-\\-field\\fR \\fIstringArray\\fR\n字段名=值\n",
      ".TP\n\\fB\\-\\-confirm\\fR\n跳过确认\n",
      // The summary, then the description, which keeps its lines and
      // indentation; empty lines are space. Without a description, the
      // summary alone.
      // clang-format off
      ".fi\n.PP\n创建活动\n.PP\n.nf\n创建活动。\n.sp\n示例:\n  app create \\-n \"周末\" \\-t 106\n\\&'quoted' line\n.fi\n",
      // clang-format on
      ".fi\n.PP\n提前结束活动\n.PP\nFlags:\n",
      ".nf\n活动管理工具\n.sp\n\\&.hidden\n.fi\n",
      // Closing sections.
      ".TP\n\\fBAPP_SERVER\\fR\n\\-\\-server 的默认值\n",
      ".TP\n\\fB~/.app/config.json\\fR\n登录信息\n",
      ".SS \"zap\"\n.nf\n\\fBapp zap [flags]\\fR\n.fi\n.PP\nFlags:\n.TP\n\\fB\\-\\-force\\fR\n.SH",
  };
  for (const char* piece : pieces) EXPECT_TRUE(contains(page, piece)) << piece << "\n" << page;
  // No input line is left for troff to read as a request of its own.
  std::size_t start = 0;
  // Walks the page line by line; after the last line break, `start` equals the page size and the
  // loop ends. The assertion on `end` is needed for that: npos + 1 wraps to 0, which would start
  // the walk again from the top.
  while (start < page.size()) {
    const std::size_t end = page.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "the page ends without a line break";
    const std::string line = page.substr(start, end - start);
    EXPECT_FALSE(line.empty()) << "an empty input line\n" << page;
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
      const bool known = line.rfind(".\\\"", 0) == 0 || line.rfind(".TH ", 0) == 0 ||
                         line.rfind(".SH ", 0) == 0 || line.rfind(".SS ", 0) == 0 ||
                         line == ".TP" || line == ".PP" || line == ".nf" || line == ".fi" ||
                         line == ".sp" || line == ".RS" || line == ".RE";
      EXPECT_TRUE(known) << line;
    }
    start = end + 1;
  }
}

// A bare quote inside the title would close the macro argument early, so it has to appear as \(dq.
// A section without notes still gets its heading.
TEST(ManPage, QuotesInHeadingsCannotEndTheArgument) {
  ManualTable table = sampleManual();
  table.closingSections = {{"SEE \"ALSO\"", {}}};
  EXPECT_TRUE(contains(manPage(table, "1"), ".SH \"SEE \\(dqALSO\\(dq\"\n"));
}

// Adds nothing to the base fixture, which supplies tree_ and run(); the separate name puts the
// test in a suite of its own.
class ManualTableTest : public sample::SampleTreeTest {};

// The tree describes every command it has, the built-in ones included, with
// the usage line its own help prints and without the --help every command
// carries.
TEST_F(ManualTableTest, ComesFromTheTree) {
  const ManualTable table = tree_.manualTable();
  EXPECT_EQ(table.program, "brivon");
  EXPECT_EQ(table.shortHelp, "brivon活动管理 CLI");
  EXPECT_EQ(table.longHelp, "brivon活动命令行工具 - 通过终端管理你的brivon活动");
  // The expected order, help before server and appid, is the tree's own. Sorting by name happens
  // later, when manPage writes the flags.
  std::vector<std::string> global;
  for (const Flag& flag : table.globalFlags) global.push_back(flag.name);
  EXPECT_EQ(global, (std::vector<std::string>{"help", "server", "appid"}));

  std::vector<std::string> names;
  for (const ManualCommand& command : table.commands) {
    names.push_back(command.name);
    const std::string help = run({command.name, "--help"}).out;
    EXPECT_TRUE(contains(help, "Usage:\n  " + command.usage + "\n")) << command.usage << help;
    // Help opens with the long text, or with the summary when there is none, so the same choice is
    // made here before comparing.
    const std::string& text = command.description.empty() ? command.summary : command.description;
    EXPECT_EQ(help.rfind(text + "\n\nUsage:", 0), 0u) << help;
    const std::string list = run({"--help"}).out;
    // The blank after the name keeps one command from passing for another: "  sign " does not
    // match the row of sign-del.
    EXPECT_TRUE(contains(list, "  " + command.name + " ")) << command.name;
    EXPECT_TRUE(contains(list, " " + command.summary + "\n")) << command.summary;
    for (const Flag& flag : command.flags) {
      EXPECT_NE(flag.name, "help");
      EXPECT_TRUE(contains(help, "--" + flag.name)) << flag.name;
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"help", "completion", "create", "get", "list", "stop",
                                             "copy", "sign", "sign-del"}));
  // Index 6 is copy in the order checked just above, so adding a command ahead of it means
  // changing this number as well.
  const ManualCommand& copy = table.commands[6];
  ASSERT_EQ(copy.flags.size(), 3u);
  EXPECT_EQ(copy.flags[1].name, "with-signlist");
  EXPECT_EQ(copy.usage, "brivon copy [activityId] [flags]");
}

}  // namespace
}  // namespace brivon::cli
