// How command lines reach the handlers: subcommand lookup, flag forms,
// persistent flags anywhere, positionals around flags.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "support/sample_command_tree.h"

namespace brivon::cli::sample {
namespace {

// Flag values as text, so one table can hold expectations of every kind.
std::string shown(const Values& v, const std::string& name) {
  static const std::map<std::string, FlagKind> kinds = {
      {"server", FlagKind::Text},
      {"appid", FlagKind::Text},
      {"name", FlagKind::Text},
      {"file", FlagKind::Text},
      {"fields", FlagKind::Text},
      {"type", FlagKind::Integer},
      {"page", FlagKind::Integer},
      {"size", FlagKind::Integer},
      {"status", FlagKind::Integer},
      {"confirm", FlagKind::Switch},
      {"with-signlist", FlagKind::Switch},
      {"with-clockin", FlagKind::Switch},
      {"field", FlagKind::TextList},
  };
  switch (kinds.at(name)) {
    case FlagKind::Text:
      return v.text(name);
    case FlagKind::Integer:
      return std::to_string(v.integer(name));
    case FlagKind::Switch:
      return v.on(name) ? "true" : "false";
    case FlagKind::TextList: {
      std::string out = "[";
      for (const auto& item : v.list(name)) out += (out.size() > 1 ? "|" : "") + item;
      return out + "]";
    }
  }
  return "";
}

struct ParseCase {
  std::vector<std::string> line;
  std::string command;
  std::vector<std::string> args;
  std::map<std::string, std::string> flags;
};

using CommandTreeParse = SampleTreeTest;

TEST_F(CommandTreeParse, DeliversArgumentsAndFlagValuesToTheHandler) {
  const ParseCase cases[] = {
      {{"get", "45480"}, "get", {"45480"}, {}},
      // Persistent flags before or after the subcommand; the value of a
      // flag is never taken for the subcommand's name.
      {{"--server", "https://x", "create", "-n", "x"},
       "create",
       {},
       {{"server", "https://x"}, {"name", "x"}}},
      {{"create", "--server", "https://x", "-n", "x"},
       "create",
       {},
       {{"server", "https://x"}, {"name", "x"}}},
      {{"--server=https://x", "--appid", "wxabc", "list"},
       "list",
       {},
       {{"server", "https://x"}, {"appid", "wxabc"}}},
      {{"list"},
       "list",
       {},
       {{"server", "https://api.example.com"}, {"appid", "wx0123456789abcdef"}}},
      // A flag of the subcommand may come before its name.
      {{"-n", "x", "create"}, "create", {}, {{"name", "x"}}},
      {{"--confirm", "stop", "5"}, "stop", {"5"}, {{"confirm", "true"}}},
      // Flags and positionals interleave; extra words reach an "any" command.
      {{"create", "-n", "x", "extra", "--type=101", "more"},
       "create",
       {"extra", "more"},
       {{"name", "x"}, {"type", "101"}}},
      {{"list", "extra", "words"},
       "list",
       {"extra", "words"},
       {{"page", "1"}, {"size", "10"}, {"type", "1"}, {"status", "0"}}},
      {{"sign-del", "45480", "--confirm", "77"},
       "sign-del",
       {"45480", "77"},
       {{"confirm", "true"}}},
      // Every way of giving a value.
      {{"create", "--name", "周末聚餐"}, "create", {}, {{"name", "周末聚餐"}}},
      {{"create", "--name=a=b"}, "create", {}, {{"name", "a=b"}}},
      {{"create", "--name="}, "create", {}, {{"name", ""}}},
      {{"create", "-n", "x"}, "create", {}, {{"name", "x"}}},
      {{"create", "-nx"}, "create", {}, {{"name", "x"}}},
      {{"create", "-n=x"}, "create", {}, {{"name", "x"}}},
      {{"create", "-F", "a.json", "-f", "姓名,手机号"},
       "create",
       {},
       {{"file", "a.json"}, {"fields", "姓名,手机号"}}},
      // A value is the next word, whatever it looks like.
      {{"create", "--type", "-5"}, "create", {}, {{"type", "-5"}}},
      {{"create", "-n", "--type"}, "create", {}, {{"name", "--type"}, {"type", "106"}}},
      {{"create", "-n", "--"}, "create", {}, {{"name", "--"}}},
      // Integer forms.
      {{"create", "-t", "0x10"}, "create", {}, {{"type", "16"}}},
      {{"create", "-t7"}, "create", {}, {{"type", "7"}}},
      {{"create", "-t=010"}, "create", {}, {{"type", "8"}}},
      {{"create", "--type=0b11"}, "create", {}, {{"type", "3"}}},
      {{"list", "-p", "2", "-s", "20", "--status", "3", "-t", "2"},
       "list",
       {},
       {{"page", "2"}, {"size", "20"}, {"status", "3"}, {"type", "2"}}},
      // Switches: bare is on, =value reads the true/false forms.
      {{"stop", "5", "--confirm"}, "stop", {"5"}, {{"confirm", "true"}}},
      {{"stop", "--confirm=FALSE", "5"}, "stop", {"5"}, {{"confirm", "false"}}},
      {{"copy", "5"}, "copy", {"5"}, {{"with-signlist", "true"}, {"with-clockin", "true"}}},
      {{"copy", "5", "--with-signlist=false"},
       "copy",
       {"5"},
       {{"with-signlist", "false"}, {"with-clockin", "true"}}},
      {{"copy", "--with-clockin=0", "5", "--with-signlist=f"},
       "copy",
       {"5"},
       {{"with-signlist", "false"}, {"with-clockin", "false"}}},
      {{"copy", "5", "--with-signlist=false", "--with-signlist=True"},
       "copy",
       {"5"},
       {{"with-signlist", "true"}}},
      // A list collects every occurrence whole; a single flag keeps the last.
      {{"sign", "5", "--field", "姓名=张三", "--field=爱好=读书,跑步"},
       "sign",
       {"5"},
       {{"field", "[姓名=张三|爱好=读书,跑步]"}}},
      {{"sign", "5"}, "sign", {"5"}, {{"field", "[]"}}},
      {{"create", "-n", "a", "--name", "b", "-nc"}, "create", {}, {{"name", "c"}}},
      // "--" ends the flags; a lone "-" is a positional word.
      {{"get", "--", "-3"}, "get", {"-3"}, {}},
      {{"create", "--", "--name", "x"}, "create", {"--name", "x"}, {{"name", ""}}},
      {{"get", "-"}, "get", {"-"}, {}},
      {{"--", "get", "-3"}, "get", {"-3"}, {}},
      // --help=false is no request for help.
      {{"get", "--help=false", "7"}, "get", {"7"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.line));
    calls_.clear();
    const Outcome outcome = run(c.line);
    ASSERT_TRUE(outcome.status.ok()) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].command, c.command);
    EXPECT_EQ(calls_[0].args, c.args);
    for (const auto& [name, value] : c.flags)
      EXPECT_EQ(shown(calls_[0].flags, name), value) << name;
  }
}

TEST_F(CommandTreeParse, ChangedTellsTypedValuesFromDefaults) {
  ASSERT_TRUE(run({"create", "--type", "106", "--server", "https://api.example.com"}).status.ok());
  ASSERT_EQ(calls_.size(), 1u);
  const Values& flags = calls_[0].flags;
  EXPECT_TRUE(flags.changed("type"));
  EXPECT_TRUE(flags.changed("server"));
  EXPECT_FALSE(flags.changed("name"));
  EXPECT_FALSE(flags.changed("appid"));
}

// A command's options, bound where its flags are declared, hold each run's
// values when its handler runs, and start again from the defaults on the
// next run of the same tree.
TEST_F(CommandTreeParse, HandlersSeeEachRunsValuesInTheirOptions) {
  struct Options {
    std::string name;
    std::int64_t size = 0;
    bool all = false;
    std::vector<std::string> fields;
  };
  auto opts = std::make_shared<Options>();
  std::vector<Options> seen;
  CommandTree tree(rootCommand(), persistentFlags());
  tree.add({"signups",
            "",
            "",
            ArgRule::any(),
            {bound("name", 'n', opts->name, ""), bound("size", 's', opts->size, "", "20"),
             bound("all", 0, opts->all, ""), bound("field", 0, opts->fields, "")},
            [opts, &seen](const Invocation&) {
              seen.push_back(*opts);
              return Status::Ok();
            }});
  const std::vector<std::vector<std::string>> lines = {
      {"signups", "-n", "a", "-s", "5", "--all", "--field", "x", "--field", "y"},
      {"signups"},
  };
  for (const auto& line : lines) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_TRUE(tree.run(line, out, err).ok()) << err.str();
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].name, "a");
  EXPECT_EQ(seen[0].size, 5);
  EXPECT_TRUE(seen[0].all);
  EXPECT_EQ(seen[0].fields, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(seen[1].name, "");
  EXPECT_EQ(seen[1].size, 20);
  EXPECT_FALSE(seen[1].all);
  EXPECT_TRUE(seen[1].fields.empty());
}

TEST_F(CommandTreeParse, HandlersWriteToTheStreamsOfTheRun) {
  const Outcome outcome = run({"get", "45480"});
  ASSERT_TRUE(outcome.status.ok());
  EXPECT_EQ(outcome.out, "  活动 45480\n");
  EXPECT_EQ(outcome.err, "");
}

}  // namespace
}  // namespace brivon::cli::sample
