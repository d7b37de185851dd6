// Line-oriented console questions: print a question without a line feed,
// read one line, trim it. No raw mode and no cursor movement, so piped
// input behaves exactly like typing.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "prompt/line_reader.h"
#include "prompt/smart_time.h"  // the wizards need both; one include serves them

namespace brivon::prompt {

struct Console {
  LineReader& reader;
  std::ostream& out;
};

// Asks "  <prompt>: " until the answer is non-empty. Once the input has
// ended no answer can come, so it fails instead of asking forever.
Result<std::string> promptRequired(Console& console, std::string_view prompt);

// Asks "  <prompt>: " once; the answer may be empty.
std::string promptOptional(Console& console, std::string_view prompt);

// Same as promptOptional; the wizards use this name where an empty answer
// ends a loop.
std::string promptTrimmed(Console& console, std::string_view prompt);

// Asks "  <prompt> [<default>]: "; an empty answer gives defaultVal as is.
std::string promptWithDefault(Console& console, std::string_view prompt,
                              std::string_view defaultVal);

// Asks "  <prompt> [<default>]: " until the answer equals one of `choices`
// byte for byte; an empty answer gives defaultVal whether listed or not.
std::string promptChoice(Console& console, std::string_view prompt,
                         const std::vector<std::string>& choices, std::string_view defaultVal);

// Asks "  <prompt> [Y/n]: " (or "[y/N]") until y, yes, n or no in any case
// is given; 1 for yes, 0 for no, the default for an empty answer.
int promptYesNo(Console& console, std::string_view prompt, bool defaultYes);

// promptYesNo defaulting to yes; every final confirmation uses it.
int promptConfirm(Console& console, std::string_view prompt);

// promptConfirm for a step that cannot be undone, telling silence from an
// answer: nullopt when the input ends before a line is read for the
// question (at once, or after a rejected answer); an empty line is still
// yes.
std::optional<int> promptConfirmAnswered(Console& console, std::string_view prompt);

}  // namespace brivon::prompt
