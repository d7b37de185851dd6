/*
 * Checks the generated scripts as text, without running any shell. A small table is built, turned
 * into a script for one shell, and searched for exact pieces that show its quoting, order and
 * scoping. A second table adds flags with fixed values. One test goes over all four shells and
 * looks for each command and flag as a separate word.
 */
#include "cli/completion.h"

#include <gtest/gtest.h>

namespace brivon::cli {
namespace {

// The commands are out of name order, so a sorted list in a script shows that the builder sorted
// it. "it's new" holds a quote that each shell has to escape in its own way.
CompletionTable sampleTable() {
  CompletionTable table;
  table.program = "app";
  // The fields are the name, the shorthand (0 for none), the kind, the default and the help text.
  // A sixth field, left out here, lists the values on offer.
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
       {"bash", "zsh", "fish", "powershell"}},
  };
  return table;
}

// Finds a piece anywhere, even in the middle of a line. Pieces that end in a newline also fix
// where the line ends, so an extra candidate after them makes the check fail.
bool contains(const std::string& script, const std::string& piece) {
  return script.find(piece) != std::string::npos;
}

// Names are compared exactly: neither a capital letter nor the short name of the PowerShell
// program is accepted.
TEST(ShellNamed, KnowsTheFourShells) {
  EXPECT_EQ(shellNamed("bash"), Shell::Bash);
  EXPECT_EQ(shellNamed("zsh"), Shell::Zsh);
  EXPECT_EQ(shellNamed("fish"), Shell::Fish);
  EXPECT_EQ(shellNamed("powershell"), Shell::PowerShell);
  EXPECT_EQ(shellNamed("Bash"), std::nullopt);
  EXPECT_EQ(shellNamed("pwsh"), std::nullopt);
}

// Covers the list of flags that take values, the sorted command names and one arm for each kind of
// candidate.
TEST(CompletionScript, BashOffersCommandsFlagsAndArgumentWords) {
  const std::string script = completionScript(Shell::Bash, sampleTable());
  // --confirm and --help are switches, so they are absent from $valued. Otherwise the script would
  // skip the word after them, and in "app --help stop" it would not see stop as the command. Flags
  // are sorted by bytes, which puts "--server" before "-h", while argument words keep the table's
  // order.
  const char* pieces[] = {
      // Only flags that take a value make the next word a value.
      "local valued=' --name --server -n '\n",
      "        candidates='completion create stop'\n",
      "            'create') candidates='--help --name --server -h -n' ;;\n",
      "            'stop') candidates='--confirm --help --server -h' ;;\n",
      "            *) candidates='--help --server -h' ;;\n",
      "            'completion') candidates='bash zsh fish powershell' ;;\n",
      "complete -F _app app\n",
  };
  // EXPECT carries on after a failure, so one run reports all pieces that were not found, each
  // with the script.
  for (const char* piece : pieces) EXPECT_TRUE(contains(script, piece)) << piece << "\n" << script;
}

// An item is written as "name:description". The argument words have no description but keep the
// colon, as in 'bash:'.
TEST(CompletionScript, ZshDescribesCommandsAndFlags) {
  const std::string script = completionScript(Shell::Zsh, sampleTable());
  // zsh reads the #compdef tag from the first line of a completion file, so nothing may come
  // before it.
  EXPECT_EQ(script.rfind("#compdef app\n", 0), 0u);
  // A quote inside single quotes becomes '\'': the string is closed, an escaped quote is added and
  // the string is opened again.
  const char* pieces[] = {
      "valued=('--name' '--server' '-n')\n",
      "items=( 'completion:scripts' 'create:it'\\''s new' 'stop:提前结束活动' )\n",
      ("'stop') items=( '--confirm:跳过确认' '--help:help for stop' '--server:后端服务地址' "
       "'-h:help for stop' ) ;;\n"),
      "'completion') items=( 'bash:' 'zsh:' 'fish:' 'powershell:' ) ;;\n",
      "compdef _app app\n",
  };
  for (const char* piece : pieces) EXPECT_TRUE(contains(script, piece)) << piece << "\n" << script;
}

// The global --server has no -n condition, --help of the root applies only before a command, and
// the rest are tied to theirs through __app_using.
TEST(CompletionScript, FishMarksValueFlagsAndScopesThemToTheirCommand) {
  const std::string script = completionScript(Shell::Fish, sampleTable());
  // --name takes a value and gets "-r -F"; the switch --confirm gets neither, so the word after it
  // is completed as usual.
  const char* pieces[] = {
      "set -l valued ' --name --server -n '\n",
      "complete -c app -l server -r -F -d '后端服务地址'\n",
      "complete -c app -n '__app_needs_command' -s h -l help -d 'help for app'\n",
      "complete -c app -n __app_needs_command -a 'create' -d 'it\\'s new'\n",
      "complete -c app -n '__app_using \\'create\\'' -s n -l name -r -F -d '活动名称'\n",
      "complete -c app -n '__app_using \\'stop\\'' -l confirm -d '跳过确认'\n",
      "complete -c app -n '__app_using \\'completion\\'' -a 'bash zsh fish powershell'\n",
  };
  for (const char* piece : pieces) EXPECT_TRUE(contains(script, piece)) << piece << "\n" << script;
}

// The data tables are compared as whole blocks, because the order of the entries is part of what
// is expected.
TEST(CompletionScript, PowerShellRegistersACompleterForTheProgram) {
  const std::string script = completionScript(Shell::PowerShell, sampleTable());
  EXPECT_EQ(script.rfind("# PowerShell completion for app\n", 0), 0u);
  const char* pieces[] = {
      "Register-ArgumentCompleter -Native -CommandName 'app' -ScriptBlock {\n",
      "    $valued = @('--name', '--server', '-n')\n",
      // Commands sorted, each with its short help; quotes doubled.
      ("        ,@('completion', 'scripts')\n"
       "        ,@('create', 'it''s new')\n"
       "        ,@('stop', '提前结束活动')\n"),
      // Before a command: the root's flags and the global ones.
      ("        '' = @(\n"
       "            ,@('--help', 'help for app')\n"
       "            ,@('--server', '后端服务地址')\n"
       "            ,@('-h', 'help for app')\n"
       "        )\n"),
      ("        'create' = @(\n"
       "            ,@('--help', 'help for create')\n"
       "            ,@('--name', '活动名称')\n"
       "            ,@('--server', '后端服务地址')\n"
       "            ,@('-h', 'help for create')\n"
       "            ,@('-n', '活动名称')\n"
       "        )\n"),
      ("        'stop' = @(\n"
       "            ,@('--confirm', '跳过确认')\n"),
      "        'completion' = @('bash', 'zsh', 'fish', 'powershell')\n",
      "[System.Management.Automation.CompletionResult]::new($c[0], $c[0], $kind, $c[1])",
  };
  for (const char* piece : pieces) EXPECT_TRUE(contains(script, piece)) << piece << "\n" << script;
}

// True when `word` stands in `script` as a word of its own, not as part of
// a longer name ("-h" inside "--help" does not count).
bool namesWord(const std::string& script, const std::string& word) {
  // The dash counts as part of a name. In "--help" the text "-h" is found at index 1, but the
  // character before it is a dash, so this hit is rejected.
  auto partOfName = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  };
  // The search goes on one character after the last hit, so a rejected hit does not hide a later
  // or overlapping one.
  for (auto at = script.find(word); at != std::string::npos; at = script.find(word, at + 1)) {
    // The tests for position 0 and for the script's end come first, so no character outside the
    // string is read.
    const bool startsWord = at == 0 || !partOfName(script[at - 1]);
    const std::size_t end = at + word.size();
    const bool endsWord = end == script.size() || !partOfName(script[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

// Every command and every spelling of every flag of the table appears in
// each shell's script.
TEST(CompletionScript, EveryShellNamesEveryCommandAndFlag) {
  const CompletionTable table = sampleTable();
  for (Shell shell : {Shell::Bash, Shell::Zsh, Shell::Fish, Shell::PowerShell}) {
    const std::string script = completionScript(shell, table);
    // Collects root, global and command flags in one list. --help comes up several times and is
    // simply checked again.
    std::vector<Flag> flags = table.rootFlags;
    flags.insert(flags.end(), table.globalFlags.begin(), table.globalFlags.end());
    for (const auto& command : table.commands) {
      EXPECT_TRUE(namesWord(script, command.name)) << command.name << "\n" << script;
      flags.insert(flags.end(), command.flags.begin(), command.flags.end());
    }
    // fish spells flags as "-l name" and "-s n", the others as typed.
    const bool fish = shell == Shell::Fish;
    for (const Flag& flag : flags) {
      // The text before the name is part of the search, so a flag called "name" is not satisfied
      // by the same word in a help text.
      const std::string longForm = (fish ? "-l " : "--") + flag.name;
      EXPECT_TRUE(namesWord(script, longForm)) << longForm << "\n" << script;
      if (flag.shorthand != 0) {
        const std::string shortForm = (fish ? "-s " : "-") + std::string(1, flag.shorthand);
        EXPECT_TRUE(namesWord(script, shortForm)) << shortForm << "\n" << script;
      }
    }
  }
}

// The sample with flags that offer values: the same shorthand offers
// different values in different commands, and a global flag offers its
// own everywhere.
CompletionTable valuesTable() {
  CompletionTable table = sampleTable();
  table.globalFlags.push_back({"format", 0, FlagKind::Text, "table", "输出格式", {"table", "csv"}});
  table.commands.push_back({"list",
                            "查看活动列表",
                            {{"type", 't', FlagKind::Integer, "1", "列表类型", {"1", "2"}},
                             {"status", 0, FlagKind::Integer, "0", "活动状态", {"0", "1", "2", "3"}},
                             {"help", 'h', FlagKind::Switch, "", "help for list"}},
                            {}});
  // Index 1 is create: the new command was added at the end and moved nothing.
  table.commands[1].flags.push_back(
      {"type", 't', FlagKind::Integer, "106", "活动类型", {"101", "106", "109"}});
  return table;
}

// A command's own flags come before the global ones, and values keep the table's order, so 'table
// csv' is not sorted. Before a command only --format has an arm, since --server takes free text
// and --help takes no value.
TEST(CompletionScript, BashOffersTheValuesOfTheFlagBeforeTheCursor) {
  const std::string script = completionScript(Shell::Bash, valuesTable());
  const char* pieces[] = {
      ("        local values=\"\"\n"
       "        case \"$cmd\" in\n"
       "            '')\n"
       "                case \"$prev\" in\n"
       "                '--format') values='table csv' ;;\n"
       "                esac ;;\n"),
      ("            'list')\n"
       "                case \"$prev\" in\n"
       "                '--type'|'-t') values='1 2' ;;\n"
       "                '--status') values='0 1 2 3' ;;\n"
       "                '--format') values='table csv' ;;\n"
       "                esac ;;\n"),
      ("            'create')\n"
       "                case \"$prev\" in\n"
       "                '--type'|'-t') values='101 106 109' ;;\n"
       "                '--format') values='table csv' ;;\n"
       "                esac ;;\n"),
      "            COMPREPLY=($(compgen -W \"$values\" -- \"$cur\"))\n",
  };
  for (const char* piece : pieces) EXPECT_TRUE(contains(script, piece)) << piece << "\n" << script;
}

// Values are written as items with an empty description, as in '1:'. The word before the cursor is
// words[CURRENT-1], and when its flag lists no values the script completes file names.
TEST(CompletionScript, ZshOffersTheValuesOfTheFlagBeforeTheCursor) {
  const std::string script = completionScript(Shell::Zsh, valuesTable());
  const char* pieces[] = {
      ("            'list')\n"
       "                case \"${words[CURRENT-1]}\" in\n"
       "                '--type'|'-t') items=( '1:' '2:' ) ;;\n"
       "                '--status') items=( '0:' '1:' '2:' '3:' ) ;;\n"
       "                '--format') items=( 'table:' 'csv:' ) ;;\n"
       "                esac ;;\n"),
      "                '--type'|'-t') items=( '101:' '106:' '109:' ) ;;\n",
      ("        if (( ${#items} )); then\n"
       "            _describe -t values 'value' items\n"
       "        else\n"
       "            _files\n"),
  };
  for (const char* piece : pieces) EXPECT_TRUE(contains(script, piece)) << piece << "\n" << script;
}

// Flags with listed values get -x, which rules out file names, and -a with the list, in place of
// "-r -F".
TEST(CompletionScript, FishOffersTheValuesInsteadOfFiles) {
  const std::string script = completionScript(Shell::Fish, valuesTable());
  const char* pieces[] = {
      "complete -c app -l format -x -a 'table csv' -d '输出格式'\n",
      "complete -c app -n '__app_using \\'list\\'' -s t -l type -x -a '1 2' -d '列表类型'\n",
      "complete -c app -n '__app_using \\'list\\'' -l status -x -a '0 1 2 3' -d '活动状态'\n",
      "complete -c app -n '__app_using \\'create\\'' -s t -l type -x -a '101 106 109' -d '活动类型'\n",
      // A free value is still a file name.
      "complete -c app -n '__app_using \\'create\\'' -s n -l name -r -F -d '活动名称'\n",
  };
  for (const char* piece : pieces) EXPECT_TRUE(contains(script, piece)) << piece << "\n" << script;
}

// Entries follow the sorted command names, with the empty name first. completion and stop have no
// valued flags of their own, yet each gets an entry for --format, because the script looks for an
// entry under the current command.
TEST(CompletionScript, PowerShellOffersTheValuesOfTheFlagBeforeTheCursor) {
  const std::string script = completionScript(Shell::PowerShell, valuesTable());
  const char* pieces[] = {
      ("    $flagValues = @(\n"
       "        ,@('', @('--format'), @('table', 'csv'))\n"
       "        ,@('completion', @('--format'), @('table', 'csv'))\n"
       "        ,@('create', @('--type', '-t'), @('101', '106', '109'))\n"
       "        ,@('create', @('--format'), @('table', 'csv'))\n"
       "        ,@('list', @('--type', '-t'), @('1', '2'))\n"
       "        ,@('list', @('--status'), @('0', '1', '2', '3'))\n"
       "        ,@('list', @('--format'), @('table', 'csv'))\n"
       "        ,@('stop', @('--format'), @('table', 'csv'))\n"
       "    )\n"),
      "if ($v[0] -ceq $cmd -and $v[1] -ccontains $words[-1]) { $offered = @($v[2]) }\n",
      "[System.Management.Automation.CompletionResult]::new($o, $o, 'ParameterValue', $o)\n",
  };
  for (const char* piece : pieces) EXPECT_TRUE(contains(script, piece)) << piece << "\n" << script;
}

// Both the opening and the closing typographic quote must come out twice, since PowerShell would
// otherwise end the string at the first of them.
TEST(CompletionScript, PowerShellQuotesTypographicQuotesToo) {
  CompletionTable table = sampleTable();
  // Index 1 is create, whose line is searched for below.
  table.commands[1].shortHelp = "\u2018new\u2019 one";
  const std::string script = completionScript(Shell::PowerShell, table);
  EXPECT_TRUE(contains(script, ",@('create', '\u2018\u2018new\u2019\u2019 one')\n")) << script;
}

}  // namespace
}  // namespace brivon::cli
