/*
 * Builds the PowerShell completion script: table data written as PowerShell arrays and hashtables,
 * followed by a fixed script block that searches them. Commands, flags, argument words and flag
 * values each get their own structure, and the empty command name stands for the state before a
 * command is typed. All text from the table goes through psQuote, so quotes in help texts cannot
 * end a literal early.
 */
#include <algorithm>
#include <map>

#include "cli/completion_scripts.h"
#include "cli/completion_words.h"

namespace brivon::cli::completion {
namespace {

// PowerShell single quotes: a quote is written twice, and the typographic
// single quotes (U+2018..U+201B) count as quotes too.
std::string psQuote(std::string_view s) {
  std::string out = "'";
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\'') {
      out += "''";
      continue;
    }
    // At the end of the text substr returns fewer bytes and the comparison fails. The size check
    // guards the third byte, which is read next.
    if (s.substr(i, 2) == "\xE2\x80" && i + 2 < s.size()) {
      // char may be signed, and then 0x98 would be negative and miss the range below.
      const auto third = static_cast<unsigned char>(s[i + 2]);
      if (third >= 0x98 && third <= 0x9B) {
        const std::string_view quote = s.substr(i, 3);
        out.append(quote).append(quote);
        // Together with the loop's own step this passes all three bytes of the quote.
        i += 2;
        continue;
      }
    }
    // Other bytes are copied singly, which keeps longer UTF-8 characters intact.
    out += s[i];
  }
  return out + "'";
}

// CompletionResult refuses an empty tool tip.
std::string tip(const std::string& help, const std::string& word) {
  return psQuote(help.empty() ? word : oneLine(help));
}

// "@( @('--name', '活动名称'), ... )": every spelling with its help, sorted.
std::string flagList(const std::vector<Flag>& own, const std::vector<Flag>& global) {
  // The map sorts by bytes, so "--server" comes before "-h". emplace keeps the first entry for a
  // spelling, and the command's own flags go in first, so they win over a global flag spelled the
  // same.
  std::map<std::string, std::string> words;
  for (const auto* flags : {&own, &global}) {
    for (const Flag& flag : *flags) {
      for (const auto& s : spellings(flag)) words.emplace(s, flag.help);
    }
  }
  std::string out = "@(";
  for (const auto& [word, help] : words) {
    // The leading comma wraps the pair in an array of its own. Without it a list with a single
    // pair would be flattened into two plain strings.
    out += "\n            ,@(" + psQuote(word) + ", " + tip(help, word) + ")";
  }
  return out + "\n        )";
}

std::string wordList(const std::vector<std::string>& words) {
  std::string out = "@(";
  // "@(" is two characters long, so a greater length means that a word is already there. Even an
  // empty word adds its two quotes.
  for (const auto& w : words) out += (out.size() > 2 ? ", " : "") + psQuote(w);
  return out + ")";
}

// ",@('list', @('--status'), @('0', '1', '2', '3'))" lines: a command (''
// before one), a flag's spellings and the values it offers.
std::string valueEntries(const std::string& command, const std::vector<ValueChoice>& choices) {
  std::string out;
  for (const auto& choice : choices) {
    // A command has one entry for each of its flags with values, so the entries form a list and
    // not a hashtable keyed by command.
    out += "        ,@(" + psQuote(command) + ", " + wordList(choice.spellings) + ", " +
           wordList(choice.values) + ")\n";
  }
  return out;
}

}  // namespace

std::string powershellScript(const CompletionTable& table) {
  const std::string& program = table.program;
  // A sorted copy fixes the order of the entries; the table itself is const.
  std::vector<CompletionCommand> commands = table.commands;
  std::sort(commands.begin(), commands.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });

  std::string commandEntries;
  // The entry under the empty key is also the fallback when the typed command is not in $flags.
  std::string flagEntries =
      "        " + psQuote("") + " = " + flagList(table.rootFlags, table.globalFlags) + "\n";
  std::string argEntries;
  // Global flags are repeated under each command as well, because the script compares the command
  // name exactly.
  std::string flagValueEntries = valueEntries("", valueChoices(table.rootFlags, table.globalFlags));
  for (const auto& command : commands) {
    flagValueEntries += valueEntries(command.name, valueChoices(command.flags, table.globalFlags));
    commandEntries +=
        "        ,@(" + psQuote(command.name) + ", " + tip(command.shortHelp, command.name) + ")\n";
    flagEntries += "        " + psQuote(command.name) + " = " +
                   flagList(command.flags, table.globalFlags) + "\n";
    // A command without words gets no key, and the script then offers nothing for its arguments.
    if (!command.argWords.empty()) {
      argEntries += "        " + psQuote(command.name) + " = " + wordList(command.argWords) + "\n";
    }
  }

  // A word that ends at the cursor is the one being completed, so only words ending before it are
  // kept. For "app create -t " these are create and -t: cmd becomes create, and -t as the last
  // word selects create's values for it. The -ccontains and -ceq operators respect case, which
  // -contains would not, so -f and -F stay different flags. Returning nothing after a flag without
  // listed values leaves the field to file names.
  return "# PowerShell completion for " + program + "\n" + "# Load it with: " + program +
         " completion powershell | Out-String | Invoke-Expression\n"
         "\n"
         "Register-ArgumentCompleter -Native -CommandName " +
         psQuote(program) +
         " -ScriptBlock {\n"
         "    param($wordToComplete, $commandAst, $cursorPosition)\n"
         "    $valued = " +
         wordList(valuedSpellings(table)) +
         "\n"
         "    $commands = @(\n" +
         commandEntries +
         "    )\n"
         "    $flags = @{\n" +
         flagEntries +
         "    }\n"
         "    $argWords = @{\n" +
         argEntries +
         "    }\n"
         "    $flagValues = @(\n" +
         flagValueEntries +
         "    )\n"
         "    # The words before the one being completed, after the program name.\n"
         "    $words = @($commandAst.CommandElements |\n"
         "        Where-Object { $_.Extent.EndOffset -lt $cursorPosition } |\n"
         "        Select-Object -Skip 1 | ForEach-Object { $_.ToString() })\n"
         "    $cmd = ''\n"
         "    $skip = $false\n"
         "    foreach ($w in $words) {\n"
         "        if ($skip) { $skip = $false; continue }\n"
         "        if ($valued -ccontains $w) { $skip = $true; continue }\n"
         "        if ($w.StartsWith('-')) { continue }\n"
         "        $cmd = $w\n"
         "        break\n"
         "    }\n"
         "    # A flag's value: the values it offers, else PowerShell's own file name\n"
         "    # completion.\n"
         "    if ($words.Count -gt 0 -and $valued -ccontains $words[-1]) {\n"
         "        $offered = @()\n"
         "        foreach ($v in $flagValues) {\n"
         "            if ($v[0] -ceq $cmd -and $v[1] -ccontains $words[-1]) { $offered = @($v[2]) }\n"
         "        }\n"
         "        foreach ($o in $offered) {\n"
         "            if ($o.StartsWith($wordToComplete, [System.StringComparison]::Ordinal)) {\n"
         "                [System.Management.Automation.CompletionResult]::new($o, $o, "
         "'ParameterValue', $o)\n"
         "            }\n"
         "        }\n"
         "        return\n"
         "    }\n"
         "    if ($wordToComplete.Contains('=')) { return }\n"
         "    $candidates = @()\n"
         "    $kind = 'ParameterValue'\n"
         "    if ($wordToComplete.StartsWith('-')) {\n"
         "        $kind = 'ParameterName'\n"
         "        $key = if ($cmd -ne '' -and $flags.ContainsKey($cmd)) { $cmd } else { '' }\n"
         "        $candidates = $flags[$key]\n"
         "    } elseif ($cmd -eq '') {\n"
         "        $kind = 'Command'\n"
         "        $candidates = $commands\n"
         "    } elseif ($argWords.ContainsKey($cmd)) {\n"
         "        $candidates = @($argWords[$cmd] | ForEach-Object { ,@($_, $_) })\n"
         "    }\n"
         "    foreach ($c in $candidates) {\n"
         "        if ($c[0].StartsWith($wordToComplete, [System.StringComparison]::Ordinal)) {\n"
         "            [System.Management.Automation.CompletionResult]::new($c[0], $c[0], $kind, "
         "$c[1])\n"
         "        }\n"
         "    }\n"
         "}\n";
}

}  // namespace brivon::cli::completion
