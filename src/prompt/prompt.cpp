#include "prompt/prompt.h"

#include <optional>

#include "base/display_text.h"
#include "base/text.h"

namespace brivon::prompt {

namespace {

// Prints the question and returns the trimmed answer, or nullopt when the
// input ended before a line was read (an empty line is an empty answer).
std::optional<std::string> askLine(Console& console, std::string_view question) {
  std::string line;
  if (!console.reader.readAnswer(console.out, question, line)) return std::nullopt;
  return std::string(text::trimSpace(line));
}

// As askLine(), with the end of input an empty answer, never an error.
std::string ask(Console& console, std::string_view question) {
  return askLine(console, question).value_or("");
}

std::string plainQuestion(std::string_view prompt) {
  std::string q = "  ";
  q += prompt;
  q += ": ";
  return q;
}

std::string bracketQuestion(std::string_view prompt, std::string_view inBrackets) {
  std::string q = "  ";
  q += prompt;
  q += " [";
  text::appendDisplayValue(q, inBrackets);  // a current value may be the service's
  q += "]: ";
  return q;
}

std::string joinChoices(const std::vector<std::string>& choices) {
  std::string joined;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) joined += '/';
    joined += choices[i];
  }
  return joined;
}

// The yes/no loop: 1 or 0 for an answer, nullopt when the input ends
// before one is read.
std::optional<int> askYesNo(Console& console, std::string_view prompt, bool defaultYes) {
  const std::string question = bracketQuestion(prompt, defaultYes ? "Y/n" : "y/N");
  for (;;) {
    auto line = askLine(console, question);
    if (!line) return std::nullopt;
    // ASCII lower-casing suffices: no other character lower-cases to the
    // letters of y, yes, n or no.
    std::string answer = text::asciiLower(*line);
    if (answer.empty()) return defaultYes ? 1 : 0;
    if (answer == "y" || answer == "yes") return 1;
    if (answer == "n" || answer == "no") return 0;
    console.out << "  ⚠️  请输入 y 或 n\n";
  }
}

}  // namespace

Result<std::string> promptRequired(Console& console, std::string_view prompt) {
  const std::string question = plainQuestion(prompt);
  for (;;) {
    std::string answer = ask(console, question);
    if (!answer.empty()) return answer;
    if (console.reader.exhausted()) {
      return Error{"输入已结束，未回答必填项: " + std::string(text::trimSpace(prompt))};
    }
    console.out << "  ⚠️  此项为必填项，请输入\n";
  }
}

std::string promptOptional(Console& console, std::string_view prompt) {
  return ask(console, plainQuestion(prompt));
}

std::string promptWithDefault(Console& console, std::string_view prompt,
                              std::string_view defaultVal) {
  std::string answer = ask(console, bracketQuestion(prompt, defaultVal));
  if (answer.empty()) return std::string(defaultVal);
  return answer;
}

std::string promptChoice(Console& console, std::string_view prompt,
                         const std::vector<std::string>& choices, std::string_view defaultVal) {
  const std::string question = bracketQuestion(prompt, defaultVal);
  for (;;) {
    std::string answer = ask(console, question);
    // The end of input also lands here, so this loop always ends.
    if (answer.empty()) return std::string(defaultVal);
    for (const auto& choice : choices) {
      if (answer == choice) return answer;
    }
    console.out << "  ⚠️  请输入 " << joinChoices(choices) << " 之一\n";
  }
}

int promptYesNo(Console& console, std::string_view prompt, bool defaultYes) {
  return askYesNo(console, prompt, defaultYes).value_or(defaultYes ? 1 : 0);
}

int promptConfirm(Console& console, std::string_view prompt) {
  return promptYesNo(console, prompt, true);
}

std::optional<int> promptConfirmAnswered(Console& console, std::string_view prompt) {
  return askYesNo(console, prompt, true);
}

}  // namespace brivon::prompt
