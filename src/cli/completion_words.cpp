/*
 * Turns the flag and command table into the word lists that completion scripts embed, and quotes
 * text for the shells. spellings() is the base: valuedSpellings, flagWords and valueChoices take a
 * flag's typed forms from it, so a shorthand of 0 drops out of their results. The functions keep
 * no state and return new strings and vectors, so they can be called in any order.
 */
#include "cli/completion_words.h"

#include <algorithm>
#include <set>

namespace brivon::cli::completion {

std::string identifier(std::string_view program) {
  std::string out;
  for (char c : program) {
    // Explicit ranges keep the result free of the locale. The test runs per byte: "my-tool" gives
    // "my_tool", and a letter outside ASCII becomes one underscore for each of its bytes.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out += plain ? c : '_';
  }
  return out;
}

std::string shellQuote(std::string_view s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      // Nothing can be escaped inside POSIX single quotes, so the string is closed, an escaped
      // quote added and the string reopened: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string fishQuote(std::string_view s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

std::string oneLine(std::string_view s) {
  std::string out(s);
  std::replace(out.begin(), out.end(), '\n', ' ');
  return out;
}

std::vector<std::string> spellings(const Flag& flag) {
  std::vector<std::string> out{"--" + flag.name};
  if (flag.shorthand != 0) out.push_back(std::string("-") + flag.shorthand);
  return out;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

std::vector<std::string> valuedSpellings(const CompletionTable& table) {
  // The set both sorts and drops repeats, such as a -t used by several commands.
  std::set<std::string> valued;
  auto collect = [&](const std::vector<Flag>& flags) {
    for (const Flag& flag : flags) {
      if (!takesValue(flag)) continue;
      for (auto& s : spellings(flag)) valued.insert(s);
    }
  };
  collect(table.rootFlags);
  collect(table.globalFlags);
  for (const auto& command : table.commands) collect(command.flags);
  return {valued.begin(), valued.end()};
}

std::string spaceFramed(const std::vector<std::string>& words) { return " " + joined(words) + " "; }

std::vector<std::string> flagWords(const std::vector<Flag>& own, const std::vector<Flag>& global) {
  std::set<std::string> words;
  for (const auto* flags : {&own, &global}) {
    for (const Flag& flag : *flags) {
      for (auto& s : spellings(flag)) words.insert(s);
    }
  }
  return {words.begin(), words.end()};
}

std::vector<ValueChoice> valueChoices(const std::vector<Flag>& own,
                                      const std::vector<Flag>& global) {
  std::vector<ValueChoice> choices;
  for (const auto* flags : {&own, &global}) {
    for (const Flag& flag : *flags) {
      if (!flag.values.empty()) choices.push_back({spellings(flag), flag.values});
    }
  }
  return choices;
}

std::vector<std::string> sortedCommandNames(const CompletionTable& table) {
  std::vector<std::string> names;
  for (const auto& command : table.commands) names.push_back(command.name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace brivon::cli::completion
