#include "cli/completion.h"

#include <gtest/gtest.h>

namespace brivon::cli {
namespace {

CompletionTable sampleTable() {
  CompletionTable table;
  table.program = "app";
  table.rootFlags = {{"help", 'h', FlagKind::Switch, "", "help for app"}};
  table.globalFlags = {{"server", 0, FlagKind::Text, "https://a", "后端服务地址"}};
  table.commands = {
      {"stop",
       "提前结束活动",
       {{"confirm", 0, FlagKind::Switch, "", "跳过确认"},
        {"help", 'h', FlagKind::Switch, "", "help for stop"}},
       {}},
      {"create",
       "it's new",
       {{"name", 'n', FlagKind::Text, "", "活动名称"},
        {"help", 'h', FlagKind::Switch, "", "help for create"}},
       {}},
      {"completion",
       "scripts",
       {{"help", 'h', FlagKind::Switch, "", "help for completion"}},
       {"bash", "zsh", "fish"}},
  };
  return table;
}

bool contains(const std::string& script, const std::string& piece) {
  return script.find(piece) != std::string::npos;
}

TEST(ShellNamed, KnowsTheThreeShells) {
  EXPECT_EQ(shellNamed("bash"), Shell::Bash);
  EXPECT_EQ(shellNamed("zsh"), Shell::Zsh);
  EXPECT_EQ(shellNamed("fish"), Shell::Fish);
  EXPECT_EQ(shellNamed("Bash"), std::nullopt);
  EXPECT_EQ(shellNamed("powershell"), std::nullopt);
}

TEST(CompletionScript, BashOffersCommandsFlagsAndArgumentWords) {
  const std::string script = completionScript(Shell::Bash, sampleTable());
  const char* pieces[] = {
      // Only flags that take a value make the next word a value.
      "local valued=' --name --server -n '\n",
      "        candidates='completion create stop'\n",
      "            'create') candidates='--help --name --server -h -n' ;;\n",
      "            'stop') candidates='--confirm --help --server -h' ;;\n",
      "            *) candidates='--help --server -h' ;;\n",
      "            'completion') candidates='bash zsh fish' ;;\n",
      "complete -F _app app\n",
  };
  for (const char* piece : pieces) EXPECT_TRUE(contains(script, piece)) << piece << "\n" << script;
}

TEST(CompletionScript, ZshDescribesCommandsAndFlags) {
  const std::string script = completionScript(Shell::Zsh, sampleTable());
  EXPECT_EQ(script.rfind("#compdef app\n", 0), 0u);
  const char* pieces[] = {
      "valued=('--name' '--server' '-n')\n",
      "items=( 'completion:scripts' 'create:it'\\''s new' 'stop:提前结束活动' )\n",
      "'stop') items=( '--confirm:跳过确认' '--help:help for stop' '--server:后端服务地址' "
      "'-h:help for stop' ) ;;\n",
      "'completion') items=( 'bash:' 'zsh:' 'fish:' ) ;;\n",
      "compdef _app app\n",
  };
  for (const char* piece : pieces) EXPECT_TRUE(contains(script, piece)) << piece << "\n" << script;
}

TEST(CompletionScript, FishMarksValueFlagsAndScopesThemToTheirCommand) {
  const std::string script = completionScript(Shell::Fish, sampleTable());
  const char* pieces[] = {
      "set -l valued ' --name --server -n '\n",
      "complete -c app -l server -r -F -d '后端服务地址'\n",
      "complete -c app -n '__app_needs_command' -s h -l help -d 'help for app'\n",
      "complete -c app -n __app_needs_command -a 'create' -d 'it\\'s new'\n",
      "complete -c app -n '__app_using \\'create\\'' -s n -l name -r -F -d '活动名称'\n",
      "complete -c app -n '__app_using \\'stop\\'' -l confirm -d '跳过确认'\n",
      "complete -c app -n '__app_using \\'completion\\'' -a 'bash zsh fish'\n",
  };
  for (const char* piece : pieces) EXPECT_TRUE(contains(script, piece)) << piece << "\n" << script;
}

}  // namespace
}  // namespace brivon::cli
