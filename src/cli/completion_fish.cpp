/*
 * Builds the fish completion script: helper functions that find the subcommand on the line,
 * followed by one "complete" line for each flag, command and set of argument words. The helpers
 * serve as conditions on those lines, so a command's flags are offered only after that command.
 * Global flags carry no condition and are offered everywhere.
 */
#include "cli/completion_scripts.h"

#include <algorithm>

#include "cli/completion_words.h"

namespace brivon::cli::completion {
namespace {

// An empty condition leaves out -n, so the flag is offered in every position.
std::string fishFlagLine(const std::string& program, const std::string& condition,
                         const Flag& flag) {
  std::string line = "complete -c " + program;
  if (!condition.empty()) line += " -n " + fishQuote(condition);
  // A shorthand of 0 means that the flag has none.
  if (flag.shorthand != 0) line += std::string(" -s ") + flag.shorthand;
  line += " -l " + flag.name;
  if (!flag.values.empty()) {
    // -x: a value is required and it is one of these, not a file.
    line += " -x -a " + fishQuote(joined(flag.values));
  } else if (takesValue(flag)) {
    // -r demands a value and -F brings file names back for this flag, since the script turns them
    // off for the whole program with "complete -f".
    line += " -r -F";
  }
  return line + " -d " + fishQuote(oneLine(flag.help)) + "\n";
}

}  // namespace

std::string fishScript(const CompletionTable& table) {
  const std::string prefix = "__" + identifier(table.program);
  const std::string& program = table.program;
  // The _subcommand helper drops the program name, skips the word after each flag that takes a
  // value and prints the first word that is no flag. For "app --server x create" it prints create,
  // not x. It returns 1 when it finds none; _needs_command turns that status around, and _using
  // passes it through "set" so that "and test" runs only after a hit.
  std::string out = "# fish completion for " + program + "\n" + "# Load it with: " + program +
                    " completion fish | source\n"
                    "\n"
                    "function " +
                    prefix +
                    "_subcommand\n"
                    "    set -l valued " +
                    fishQuote(spaceFramed(valuedSpellings(table))) +
                    "\n"
                    "    set -l words (commandline -opc)\n"
                    "    set -e words[1]\n"
                    "    set -l skip 0\n"
                    "    for w in $words\n"
                    "        if test $skip -eq 1\n"
                    "            set skip 0\n"
                    "        else if string match -q -- \"* $w *\" $valued\n"
                    "            set skip 1\n"
                    "        else if not string match -q -- '-*' $w\n"
                    "            echo $w\n"
                    "            return 0\n"
                    "        end\n"
                    "    end\n"
                    "    return 1\n"
                    "end\n"
                    "\n"
                    "function " +
                    prefix +
                    "_needs_command\n"
                    "    not " +
                    prefix +
                    "_subcommand >/dev/null\n"
                    "end\n"
                    "\n"
                    "function " +
                    prefix +
                    "_using\n"
                    "    set -l cmd (" +
                    prefix +
                    "_subcommand)\n"
                    "    and test \"$cmd\" = $argv[1]\n"
                    "end\n"
                    "\n"
                    "complete -c " +
                    program + " -f\n";
  const std::string needsCommand = prefix + "_needs_command";
  for (const Flag& flag : table.globalFlags) out += fishFlagLine(program, "", flag);
  for (const Flag& flag : table.rootFlags) out += fishFlagLine(program, needsCommand, flag);
  // The table is const, so a copy is sorted to give the lines in name order.
  std::vector<CompletionCommand> commands = table.commands;
  std::sort(commands.begin(), commands.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const auto& command : commands) {
    // The condition is a bare function name here and needs no quotes.
    out += "complete -c " + program + " -n " + needsCommand + " -a " + fishQuote(command.name) +
           " -d " + fishQuote(oneLine(command.shortHelp)) + "\n";
  }
  for (const auto& command : commands) {
    // The name is quoted inside the condition, and the condition is quoted again when written. For
    // create this gives '__app_using \'create\'', which fish unwraps once while reading the line
    // and once while running the condition.
    const std::string using_ = prefix + "_using " + fishQuote(command.name);
    for (const Flag& flag : command.flags) out += fishFlagLine(program, using_, flag);
    if (!command.argWords.empty()) {
      out += "complete -c " + program + " -n " + fishQuote(using_) + " -a " +
             fishQuote(joined(command.argWords)) + "\n";
    }
  }
  return out;
}

}  // namespace brivon::cli::completion
