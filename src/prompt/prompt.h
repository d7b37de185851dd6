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

// What a check makes of one answer: the value the answer stands for, and
// why it cannot be used ("无法识别的时间，请重新输入"), empty when it can.
// The value is there even with a problem: it is what the answer is taken
// as once nothing more can be read.
template <typename T>
struct Checked {
  T value;
  std::string problem;
};

namespace detail {

// The loop of the checked questions below.
template <typename T, typename Ask, typename Check>
Result<T> askUntilAccepted(Console& console, Ask ask, Check check) {
  for (;;) {
    // Once the input has ended, asking again can only bring the empty
    // answer (or the default) back: take it as it is, the way such an
    // answer was always taken, so the dialogue ends as it always did.
    const bool ended = console.reader.exhausted();
    Result<std::string> answer = ask();
    if (!answer.ok()) return answer.error();
    Checked<T> checked = check(*answer);
    if (checked.problem.empty() || ended) return std::move(checked.value);
    console.out << "  ⚠️  " << checked.problem << "\n";
  }
}

}  // namespace detail

// promptWithDefault asked until `check` (a callable from the answer, the
// default for an empty one, to Checked<T>) finds no problem; each problem
// is printed as "  ⚠️  <problem>" on a line of its own before the question
// comes again. After the end of input the answer is taken unchecked.
template <typename T, typename Check>
T promptCheckedWithDefault(Console& console, std::string_view prompt, std::string_view defaultVal,
                           Check check) {
  Result<T> value = detail::askUntilAccepted<T>(
      console,
      [&]() -> Result<std::string> { return promptWithDefault(console, prompt, defaultVal); },
      check);
  return std::move(*value);  // promptWithDefault never fails
}

// promptRequired asked until `check` finds no problem, as
// promptCheckedWithDefault. Fails as promptRequired does once the input
// has ended.
template <typename T, typename Check>
Result<T> promptCheckedRequired(Console& console, std::string_view prompt, Check check) {
  return detail::askUntilAccepted<T>(
      console, [&] { return promptRequired(console, prompt); }, check);
}

// promptConfirm for a step that cannot be undone, telling silence from an
// answer: nullopt when the input ends before a line is read for the
// question (at once, or after a rejected answer); an empty line is still
// yes.
std::optional<int> promptConfirmAnswered(Console& console, std::string_view prompt);

}  // namespace brivon::prompt
