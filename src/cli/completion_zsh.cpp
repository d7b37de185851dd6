/*
 * Writes the zsh completion script for a command table. zshScript first builds the text of the
 * case arms, command by command, then sets them into one fixed shell function. That function finds
 * the subcommand among the words before the cursor, then offers flag values or files, flags,
 * subcommands or argument words, in that order of preference.
 */
#include "cli/completion_scripts.h"

#include <algorithm>
#include <utility>

#include "cli/completion_words.h"

namespace brivon::cli::completion {
namespace {

// _describe entries: "word:description", a colon inside the word escaped.
std::string describeItems(const std::vector<std::pair<std::string, std::string>>& items) {
  std::string out;
  for (const auto& [word, description] : items) {
    std::string escaped;
    for (char c : word) {
      // _describe ends the word at the first unescaped colon, so "a:b" with help "x" must go out
      // as 'a\:b:x'.
      if (c == ':') escaped += '\\';
      escaped += c;
    }
    // The leading space separates the entries, which lets callers place the result straight after
    // "items=(".
    out += " " + shellQuote(escaped + ":" + oneLine(description));
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> flagItems(const std::vector<Flag>& own,
                                                           const std::vector<Flag>& global) {
  std::vector<std::pair<std::string, std::string>> items;
  for (const auto* flags : {&own, &global}) {
    for (const Flag& flag : *flags) {
      for (auto& s : spellings(flag)) items.emplace_back(s, flag.help);
    }
  }
  std::sort(items.begin(), items.end());
  return items;
}

// One arm of the case on the command: the values each of its flags offers,
// by the word before the cursor. Empty when none offers any.
std::string valueCase(const std::string& command, const std::vector<ValueChoice>& choices) {
  if (choices.empty()) return "";
  std::string arms;
  for (const auto& choice : choices) {
    std::string pattern;
    // Quoted spellings joined by | form one pattern, '--type'|'-t', so either form reaches the
    // same values.
    for (const auto& s : choice.spellings) pattern += (pattern.empty() ? "" : "|") + shellQuote(s);
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& v : choice.values) values.emplace_back(v, "");
    arms += "                " + pattern + ") items=(" + describeItems(values) + " ) ;;\n";
  }
  return "            " + shellQuote(command) + ")\n                case \"${words[CURRENT-1]}\" in\n" +
         arms + "                esac ;;\n";
}

}  // namespace

// The #compdef line has to come first in the output, because compinit looks for it on the first
// line of a file.
std::string zshScript(const CompletionTable& table) {
  const std::string fn = "_" + identifier(table.program);
  std::vector<std::string> valued;
  // joined() puts only spaces between words, so each must be quoted before it.
  for (const auto& s : valuedSpellings(table)) valued.push_back(shellQuote(s));
  std::string flagCases;
  std::string argCases;
  // The empty name makes the arm '' for a line on which no subcommand has been typed yet.
  std::string valueCases = valueCase("", valueChoices(table.rootFlags, table.globalFlags));
  for (const auto& command : table.commands) {
    valueCases += valueCase(command.name, valueChoices(command.flags, table.globalFlags));
    flagCases += "            " + shellQuote(command.name) + ") items=(" +
                 describeItems(flagItems(command.flags, table.globalFlags)) + " ) ;;\n";
    if (!command.argWords.empty()) {
      std::vector<std::pair<std::string, std::string>> words;
      for (const auto& w : command.argWords) words.emplace_back(w, "");
      argCases += "            " + shellQuote(command.name) + ") items=(" + describeItems(words) +
                  " ) ;;\n";
    }
  }
  std::vector<std::pair<std::string, std::string>> commands;
  for (const auto& command : table.commands) commands.emplace_back(command.name, command.shortHelp);
  std::sort(commands.begin(), commands.end());

  // In the script, words[1] is the program, so the scan starts at 2 and stops before the cursor's
  // word. With "prog --type 101 run", --type is in valued and sets skip, 101 is passed over and
  // run becomes cmd. (Ie) gives the index of an exact match, or 0. The *) arm must stay after the
  // named arms, since the first match wins. When zsh autoloads the file, its body runs as the
  // function itself, so the tail calls the function for that first completion; when sourced, it
  // registers it with compdef.
  return "#compdef " + table.program + "\n" + "# zsh completion for " + table.program + "\n" +
         "# Load it with: " + table.program + " completion zsh > \"${fpath[1]}/" + fn +
         "\", then start a new shell\n"
         "\n" +
         fn +
         "() {\n"
         "    local -a valued items\n"
         "    valued=(" +
         joined(valued) +
         ")\n"
         "    local cmd=\"\" skip=0 i=2 w\n"
         "    while (( i < CURRENT )); do\n"
         "        w=\"${words[i]}\"\n"
         "        if (( skip )); then\n"
         "            skip=0\n"
         "        elif (( ${valued[(Ie)$w]} )); then\n"
         "            skip=1\n"
         "        elif [[ $w != -* ]]; then\n"
         "            cmd=\"$w\"\n"
         "            break\n"
         "        fi\n"
         "        (( i++ ))\n"
         "    done\n"
         "    if (( CURRENT > 2 && ${valued[(Ie)${words[CURRENT-1]}]} )); then\n"
         "        items=()\n"
         "        case \"$cmd\" in\n" +
         valueCases +
         "        esac\n"
         "        if (( ${#items} )); then\n"
         "            _describe -t values 'value' items\n"
         "        else\n"
         "            _files\n"
         "        fi\n"
         "        return\n"
         "    fi\n"
         "    if [[ $PREFIX == -* ]]; then\n"
         "        case \"$cmd\" in\n" +
         flagCases + "            *) items=(" +
         describeItems(flagItems(table.rootFlags, table.globalFlags)) +
         " ) ;;\n"
         "        esac\n"
         "        _describe -t flags 'flag' items\n"
         "    elif [[ -z $cmd ]]; then\n"
         "        items=(" +
         describeItems(commands) +
         " )\n"
         "        _describe -t commands 'command' items\n"
         "    else\n"
         "        case \"$cmd\" in\n" +
         argCases +
         "            *) return 1 ;;\n"
         "        esac\n"
         "        _describe -t values 'argument' items\n"
         "    fi\n"
         "}\n"
         "\n"
         "if [[ \"${funcstack[1]}\" == \"" +
         fn +
         "\" ]]; then\n"
         "    " +
         fn +
         " \"$@\"\n"
         "else\n"
         "    compdef " +
         fn + " " + table.program +
         "\n"
         "fi\n";
}

}  // namespace brivon::cli::completion
