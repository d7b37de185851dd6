/*
 * Builds the bash completion script by joining fixed shell code with case arms made from the
 * command table. One pass over the commands collects three sets of arms: values by flag, flags by
 * command and argument words by command. When the script runs, it finds the command before the
 * cursor, then tries a flag's value first, then flags, command names and argument words.
 */
#include "cli/completion_scripts.h"

#include "cli/completion_words.h"

namespace brivon::cli::completion {
namespace {

// One arm of the case on the command: the values each of its flags offers,
// by the spelling before the cursor. Empty when none offers any.
std::string valueCase(const std::string& command, const std::vector<ValueChoice>& choices) {
  // Without an arm $values stays empty, and the script falls back to bash's default completion.
  if (choices.empty()) return "";
  std::string arms;
  for (const auto& choice : choices) {
    std::string pattern;
    // The pattern is still empty at the first spelling only, which gives '--type'|'-t' without a
    // leading bar.
    for (const auto& s : choice.spellings) pattern += (pattern.empty() ? "" : "|") + shellQuote(s);
    // The values become one space-separated word that compgen -W splits again, so a single value
    // must not contain a space.
    arms += "                " + pattern + ") values=" + shellQuote(joined(choice.values)) +
            " ;;\n";
  }
  return "            " + shellQuote(command) + ")\n                case \"$prev\" in\n" + arms +
         "                esac ;;\n";
}

}  // namespace

std::string bashScript(const CompletionTable& table) {
  const std::string fn = "_" + identifier(table.program);
  std::string flagCases;
  std::string argCases;
  // The empty name is the arm for $cmd before any command has been typed.
  std::string valueCases = valueCase("", valueChoices(table.rootFlags, table.globalFlags));
  for (const auto& command : table.commands) {
    valueCases += valueCase(command.name, valueChoices(command.flags, table.globalFlags));
    flagCases += "            " + shellQuote(command.name) +
                 ") candidates=" + shellQuote(joined(flagWords(command.flags, table.globalFlags))) +
                 " ;;\n";
    // Commands without fixed words get no arm and end in the default one, which offers nothing.
    if (!command.argWords.empty()) {
      argCases += "            " + shellQuote(command.name) +
                  ") candidates=" + shellQuote(joined(command.argWords)) + " ;;\n";
    }
  }
  // The line is cut at the cursor and split by read, which keeps "--server=x" whole. For "app
  // --server x create --", --server makes the loop skip x, cmd becomes create and cur is "--". The
  // spaces framing $valued let only whole spellings match. The "*)" arm must follow the named
  // arms, because bash takes the first match.
  return "# bash completion for " + table.program + "\n" + "# Load it with: source <(" +
         table.program +
         " completion bash)\n"
         "\n" +
         fn +
         "() {\n"
         "    local line=\"${COMP_LINE:0:COMP_POINT}\"\n"
         "    local -a words\n"
         "    read -ra words <<< \"$line\"\n"
         "    local cur=\"\"\n"
         "    if [[ -n $line && $line != *[[:space:]] ]]; then\n"
         "        cur=\"${words[${#words[@]}-1]}\"\n"
         "        words=(\"${words[@]:0:${#words[@]}-1}\")\n"
         "    fi\n"
         "    local valued=" +
         shellQuote(spaceFramed(valuedSpellings(table))) +
         "\n"
         "    local cmd=\"\" skip=0 i\n"
         "    for (( i = 1; i < ${#words[@]}; i++ )); do\n"
         "        if (( skip )); then skip=0; continue; fi\n"
         "        if [[ $valued == *\" ${words[i]} \"* ]]; then skip=1; continue; fi\n"
         "        [[ ${words[i]} == -* ]] && continue\n"
         "        cmd=\"${words[i]}\"\n"
         "        break\n"
         "    done\n"
         "    local prev=\"${words[${#words[@]}-1]}\"\n"
         "    if [[ $valued == *\" $prev \"* ]]; then\n"
         "        local values=\"\"\n"
         "        case \"$cmd\" in\n" +
         valueCases +
         "        esac\n"
         "        if [[ -n $values ]]; then\n"
         "            COMPREPLY=($(compgen -W \"$values\" -- \"$cur\"))\n"
         "            return 0\n"
         "        fi\n"
         "        compopt -o default 2>/dev/null\n"
         "        COMPREPLY=()\n"
         "        return 0\n"
         "    fi\n"
         "    [[ $cur == *=* ]] && return 0\n"
         "    local candidates=\"\"\n"
         "    if [[ $cur == -* ]]; then\n"
         "        case \"$cmd\" in\n" +
         flagCases + "            *) candidates=" +
         shellQuote(joined(flagWords(table.rootFlags, table.globalFlags))) + " ;;\n" +
         "        esac\n"
         "    elif [[ -z $cmd ]]; then\n"
         "        candidates=" +
         shellQuote(joined(sortedCommandNames(table))) +
         "\n"
         "    else\n"
         "        case \"$cmd\" in\n" +
         argCases +
         "            *) ;;\n"
         "        esac\n"
         "    fi\n"
         "    COMPREPLY=($(compgen -W \"$candidates\" -- \"$cur\"))\n"
         "}\n"
         "\n"
         "complete -F " +
         fn + " " + table.program + "\n";
}

}  // namespace brivon::cli::completion
