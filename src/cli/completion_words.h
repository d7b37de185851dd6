// Pieces shared by the completion scripts of the three shells: the words
// to offer and the quoting each shell needs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/completion.h"

namespace brivon::cli::completion {

// The program name made fit for shell function names.
std::string identifier(std::string_view program);

// POSIX single quotes, for bash and zsh.
std::string shellQuote(std::string_view s);

// Fish single quotes know only \' and \\.
std::string fishQuote(std::string_view s);

// Descriptions are shown on one line.
std::string oneLine(std::string_view s);

// "--name" and, when there is one, "-n".
std::vector<std::string> spellings(const Flag& flag);

std::string joined(const std::vector<std::string>& words);

// " --a -b ", so that a shell can test membership with "* $word *".
std::string spaceFramed(const std::vector<std::string>& words);

// Every spelling, over all commands, of a flag that takes a value: the word
// after one of them is a value, not a subcommand. Sorted.
std::vector<std::string> valuedSpellings(const CompletionTable& table);

// All spellings of both lists, sorted.
std::vector<std::string> flagWords(const std::vector<Flag>& own, const std::vector<Flag>& global);

std::vector<std::string> sortedCommandNames(const CompletionTable& table);

// A flag that offers values: how it may be spelled and what it offers.
struct ValueChoice {
  std::vector<std::string> spellings;  // "--type", "-t"
  std::vector<std::string> values;     // "101", "106", "109"
};

// The flags of both lists that offer values, `own` first, each list in
// its order.
std::vector<ValueChoice> valueChoices(const std::vector<Flag>& own,
                                      const std::vector<Flag>& global);

}  // namespace brivon::cli::completion
