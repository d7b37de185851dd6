// A broken command table must stop the program on start, before any user
// sees a half-working command.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_tree.h"

namespace brivon::cli {
namespace {

// A handler that only succeeds, so cases about names and flags get past the handler check in add
// and fail for their own reason.
Status ok(const Invocation&) { return Status::Ok(); }

Command root() { return {"app", "应用", "", ArgRule::any(), {}, nullptr}; }

std::vector<Flag> persistent() { return {{"server", 0, FlagKind::Text, "https://a", "地址"}}; }

// EXPECT_DEATH runs the block in a child process and matches its error output against the
// diagnosis, so each case starts from a fresh tree and the test itself lives on.
TEST(CommandTreeRegistrationDeathTest, RejectsCommandsThatCannotWork) {
  struct Case {
    const char* what;
    Command command;
    const char* diagnosis;
  };
  // By the time a case is added the tree holds the built-ins, made by the constructor, and "list",
  // which is why "help" and "list" are taken names. The flag cases use the free name "x" and a
  // handler, so they pass the name checks and stop at a flag.
  const Case cases[] = {
      {"no handler", {"get [id]", "", "", ArgRule::exactly(1), {}, nullptr}, "has no handler"},
      {"no name", {"", "", "", ArgRule::any(), {}, ok}, "needs a name"},
      {"dashed name", {"-x", "", "", ArgRule::any(), {}, ok}, "needs a name"},
      {"taken name", {"list", "", "", ArgRule::any(), {}, ok}, "added twice"},
      {"built-in name", {"help", "", "", ArgRule::any(), {}, ok}, "added twice"},
      {"persistent flag again",
       {"x", "", "", ArgRule::any(), {{"server", 0, FlagKind::Text, "", ""}}, ok},
       "defined twice"},
      {"own --help",
       {"x", "", "", ArgRule::any(), {{"help", 0, FlagKind::Switch, "", ""}}, ok},
       "defined twice"},
      {"shorthand h",
       {"x", "", "", ArgRule::any(), {{"host", 'h', FlagKind::Text, "", ""}}, ok},
       "already taken"},
      {"shorthand twice",
       {"x",
        "",
        "",
        ArgRule::any(),
        {{"name", 'n', FlagKind::Text, "", ""}, {"number", 'n', FlagKind::Integer, "", ""}},
        ok},
       "already taken"},
      {"bad default",
       {"x", "", "", ArgRule::any(), {{"type", 't', FlagKind::Integer, "abc", ""}}, ok},
       "must be an integer"},
      {"values on a switch",
       {"x", "", "", ArgRule::any(), {{"all", 0, FlagKind::Switch, "", "", {"true"}}}, ok},
       "a switch takes no values"},
      {"value not an integer",
       {"x", "", "", ArgRule::any(), {{"type", 't', FlagKind::Integer, "1", "", {"1", "二"}}}, ok},
       "must be integers"},
      {"value with a blank",
       {"x", "", "", ArgRule::any(), {{"format", 0, FlagKind::Text, "", "", {"a b"}}}, ok},
       "non-empty word"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(
        {
          CommandTree tree(root(), persistent());
          tree.add({"list", "", "", ArgRule::any(), {}, ok});
          tree.add(c.command);
        },
        c.diagnosis);
  }
}

// The first three roots each break a single rule, since the constructor stops at the first it
// finds: name, then handler, then flags. The persistent "help" fails later, when it is merged with
// the root's own --help.
TEST(CommandTreeRegistrationDeathTest, RootOnlyDispatches) {
  EXPECT_DEATH(CommandTree({"app", "", "", ArgRule::any(), {}, ok}, {}), "takes no handler");
  EXPECT_DEATH(
      CommandTree({"app", "", "", ArgRule::any(), {{"v", 0, FlagKind::Switch, "", ""}}, nullptr},
                  {}),
      "no flags of its own");
  EXPECT_DEATH(CommandTree({"", "", "", ArgRule::any(), {}, nullptr}, {}), "needs a name");
  EXPECT_DEATH(CommandTree(root(), {{"help", 0, FlagKind::Switch, "", ""}}), "defined twice");
  EXPECT_DEATH(ArgRule::exactly(-1), "negative");
}

// Both commands define --name and -n. Each entry has its own flag set, so this is no clash, and
// the -n after "copy" is looked up in copy's set.
TEST(CommandTreeRegistration, ACompleteTableRuns) {
  CommandTree tree(root(), persistent());
  tree.add({"list", "", "", ArgRule::any(), {{"name", 'n', FlagKind::Text, "", ""}}, ok});
  tree.add({"copy", "", "", ArgRule::any(), {{"name", 'n', FlagKind::Text, "", ""}}, ok});
  std::ostringstream out, err;
  EXPECT_TRUE(tree.run({"copy", "-n", "x"}, out, err).ok()) << err.str();
}

TEST(CommandTreeRegistration, AVersionGivesTheFlagAndTheCommand) {
  struct Case {
    std::vector<std::string> words;
    std::string out;  // empty: the line is not the version line
  };
  // The --version switch goes through the root's branch in run, the `version` command through
  // dispatch; both must print the same line. In the third case "x" is skipped as the value of
  // --server, not taken for a command name.
  const Case cases[] = {
      {{"--version"}, "app 1.2.3 (abc)\n"},
      {{"version"}, "app 1.2.3 (abc)\n"},
      {{"--server", "x", "--version"}, "app 1.2.3 (abc)\n"},
      {{"--version", "--help"}, ""},  // help wins, as for any command
  };
  for (const Case& c : cases) {
    CommandTree tree(root(), persistent(), "1.2.3 (abc)");
    tree.add({"list", "", "", ArgRule::any(), {}, ok});
    std::ostringstream out, err;
    ASSERT_TRUE(tree.run(c.words, out, err).ok()) << err.str();
    if (c.out.empty()) {
      EXPECT_NE(out.str().find("      --version         version for app\n"), std::string::npos)
          << out.str();
      EXPECT_NE(out.str().find("  version     Print the version of app"), std::string::npos)
          << out.str();
    } else {
      EXPECT_EQ(out.str(), c.out);
    }
    EXPECT_EQ(err.str(), "");
  }
  // Without a version neither exists.
  CommandTree plain(root(), persistent());
  // The switch now fails as an unknown flag in the root's parse, and the word as an unknown
  // command.
  std::ostringstream out, err;
  EXPECT_FALSE(plain.run({"--version"}, out, err).ok());
  EXPECT_FALSE(plain.run({"version"}, out, err).ok());
}

}  // namespace
}  // namespace brivon::cli
