/*
 * Checks rendered help as exact strings where the wording matters and as terminal columns where
 * alignment does. lines() cuts the output into rows, and columnOf() turns a byte offset in a row
 * into a display column, so rows with Chinese text compare with ASCII ones. The last test goes
 * through CommandTree::run, which also covers how the tree fills the layout.
 */
#include "cli/help_layout.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/text.h"
#include "cli/command_tree.h"

namespace brivon::cli {
namespace {

// A closing line break adds no extra row and empty lines stay as empty rows, so indexes match the
// printed lines.
std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Terminal column at which `needle` starts on `line`.
std::size_t columnOf(const std::string& line, const std::string& needle) {
  // find() counts bytes, so the text before the match is measured. A missing needle records a
  // failure and the whole line's width comes back.
  const std::size_t at = line.find(needle);
  EXPECT_NE(at, std::string::npos) << needle << " not on: " << line;
  return text::displayWidth(line.substr(0, at));
}

// Help starts at 24 + 3 = 27. Before padding, the 名称 row takes 19 columns but 21 bytes, so padding
// by bytes would leave its help two columns short of the server row's.
TEST(RenderFlagTable, AlignsHelpByTerminalColumnsNotBytes) {
  const std::string table = renderFlagTable({
      {"server", 0, FlagKind::Text, "", "后端服务地址"},
      {"名称", 'n', FlagKind::Text, "", "活动名称"},
      {"超长的中文标志名", 0, FlagKind::Switch, "", "开关"},
  });
  const auto rows = lines(table);
  ASSERT_EQ(rows.size(), 3u);
  // "      --超长的中文标志名" is 8 + 16 columns wide, the widest.
  EXPECT_EQ(rows[0], "      --server string      后端服务地址");
  EXPECT_EQ(columnOf(rows[0], "后端服务地址"), 27u);
  EXPECT_EQ(columnOf(rows[1], "活动名称"), 27u);
  EXPECT_EQ(columnOf(rows[2], "开关"), 27u);
  EXPECT_EQ(rows[1].rfind("  -n, --名称 string", 0), 0u);
}

// A table of one flag puts the help three columns after that flag's own text. The 0x10 case shows
// an integer default printed in decimal: 1 * 16 + 0 = 16.
TEST(RenderFlagTable, ShowsOnlyDefaultsThatSaySomething) {
  struct Case {
    Flag flag;
    std::string row;
  };
  const Case cases[] = {
      {{"server", 0, FlagKind::Text, "https://a", "地址"},
       R"(      --server string   地址 (default "https://a"))"},
      {{"server", 0, FlagKind::Text, "a \"b\"", "地址"},
       R"(      --server string   地址 (default "a \"b\""))"},
      {{"server", 0, FlagKind::Text, "", "地址"}, "      --server string   地址"},
      {{"type", 't', FlagKind::Integer, "106", "类型"}, "  -t, --type int   类型 (default 106)"},
      {{"type", 't', FlagKind::Integer, "0x10", "类型"}, "  -t, --type int   类型 (default 16)"},
      {{"type", 't', FlagKind::Integer, "0", "类型"}, "  -t, --type int   类型"},
      {{"confirm", 0, FlagKind::Switch, "true", "确认"}, "      --confirm   确认 (default true)"},
      {{"confirm", 0, FlagKind::Switch, "false", "确认"}, "      --confirm   确认"},
      {{"field", 0, FlagKind::TextList, "", "值"}, "      --field stringArray   值"},
      {{"quiet", 'q', FlagKind::Switch, "", ""}, "  -q, --quiet"},
  };
  for (const auto& c : cases) EXPECT_EQ(renderFlagTable({c.flag}), c.row + "\n") << c.flag.name;
}

// The longest name, sign-del, takes 8 columns, so the minimum decides: summaries start at 2 + 11 +
// 1 = 14.
TEST(RenderUsage, ListsCommandsSortedInAColumnOfAtLeastElevenColumns) {
  UsageLayout layout;
  layout.usageLines = {"app [command]"};
  layout.commands = {{"stop", "停止"}, {"get", "查看"}, {"sign-del", "删除"}};
  layout.commandPath = "app";
  EXPECT_EQ(renderUsage(layout),
            "Usage:\n"
            "  app [command]\n"
            "\n"
            "Available Commands:\n"
            "  get         查看\n"
            "  sign-del    删除\n"
            "  stop        停止\n"
            "\n"
            "Use \"app [command] --help\" for more information about a command.\n");
}

// The widest name is 7 characters of 2 columns each, so summaries start at 2 + 14 + 1 = 17. Rows 0
// to 3 are the usage block, an empty line and the heading.
TEST(RenderUsage, WidensTheCommandColumnForWideNames) {
  UsageLayout layout;
  layout.usageLines = {"app [command]"};
  layout.commands = {{"ls", "列出"}, {"列表", "列出全部"}, {"超长的命令名称", "很长"}};
  const auto rows = lines(renderUsage(layout));
  ASSERT_GE(rows.size(), 7u);
  EXPECT_EQ(rows[4], "  ls             列出");
  EXPECT_EQ(columnOf(rows[5], "列出全部"), 17u);
  EXPECT_EQ(columnOf(rows[6], "很长"), 17u);
}

TEST(RenderHelp, DescriptionLeadsUnlessEmpty) {
  UsageLayout layout;
  layout.usageLines = {"app x [flags]"};
  EXPECT_EQ(renderHelp("做某事\n \n", layout), "做某事\n\nUsage:\n  app x [flags]\n");
  EXPECT_EQ(renderHelp("", layout), "Usage:\n  app x [flags]\n");
}

TEST(CommandTreeHelp, WideCommandNamesLineUpInTheRootListing) {
  CommandTree tree({"app", "应用", "", ArgRule::any(), {}, nullptr}, {});
  auto ok = [](const Invocation&) { return Status::Ok(); };
  tree.add({"报名 [flags] [activityId]", "代报名", "", ArgRule::exactly(1), {}, ok});
  tree.add({"超长的命令名称", "很长", "", ArgRule::any(), {}, ok});
  std::ostringstream out, err;
  ASSERT_TRUE(tree.run({}, out, err).ok());
  const std::string help = out.str();
  // 0 means no summary seen yet; the first one found sets the column for the others. The check for
  // 17 after the loop therefore also fails if none was found.
  std::size_t column = 0;
  for (const auto& row : lines(help)) {
    for (const char* summary : {"代报名", "很长", "Help about any command"}) {
      if (row.find(summary) == std::string::npos) continue;
      if (column == 0) column = columnOf(row, summary);
      EXPECT_EQ(columnOf(row, summary), column) << row;
    }
  }
  EXPECT_EQ(column, 17u);

  // This command needs exactly one argument, yet -h succeeds without it.
  std::ostringstream subOut;
  ASSERT_TRUE(tree.run({"报名", "-h"}, subOut, err).ok());
  EXPECT_NE(subOut.str().find("\n  app 报名 [flags] [activityId]\n"), std::string::npos)
      << "a use that names [flags] itself gets no second one:\n"
      << subOut.str();
}

}  // namespace
}  // namespace brivon::cli
