/*
 * Runs each kind of question against scripted input and compares both the result and the exact
 * text printed. Scripted ties a string stream, a plain line reader and an output buffer into one
 * Console, so consecutive questions in a test take consecutive lines. The printed text matters as
 * much as the result: it shows how often a question was asked and whether a warning came between.
 * Many cases leave out the last line feed or run out of lines, since the end of input decides
 * between a default, an error and no answer.
 */
#include "prompt/prompt.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace brivon::prompt {
namespace {

// A console fed from a script, recording everything printed.
struct Scripted {
  explicit Scripted(const std::string& input) : in(input), reader(in), console{reader, out} {}

  // Members are initialised in this order, so the streams exist before the reader and the console
  // bind references to them. Moving the console above the reader would bind it to an object not
  // yet built.
  std::istringstream in;
  std::ostringstream out;
  StreamLineReader reader;
  Console console;
};

const std::string kYesNoWarning = "  ⚠️  请输入 y 或 n\n";
const std::string kRequiredWarning = "  ⚠️  此项为必填项，请输入\n";

// ---- yes/no -----------------------------------------------------------------

TEST(PromptYesNo, AcceptsYesAndNoInAnyCaseWithBlanksAround) {
  struct Case {
    const char* input;
    bool defaultYes;
    int expected;
  };
  const Case cases[] = {
      {"Y\n", false, 1},     {"  YES  \n", false, 1}, {"yEs\n", false, 1}, {"No\n", true, 0},
      {"n\r\n", true, 0},    {"\u3000no\n", true, 0}, {"\n", true, 1},     {"\n", false, 0},
      {"   \r\n", false, 0}, {"", true, 1},           {"", false, 0},
  };
  for (const auto& c : cases) {
    Scripted s(c.input);
    EXPECT_EQ(promptYesNo(s.console, "继续", c.defaultYes), c.expected) << "input: " << c.input;
    EXPECT_EQ(s.out.str(), c.defaultYes ? "  继续 [Y/n]: " : "  继续 [y/N]: ")
        << "input: " << c.input;
  }
}

TEST(PromptYesNo, RejectsOtherAnswersAndAsksAgain) {
  // "ye" shows that a mere beginning of "yes" is refused. Three refusals and one accepted answer
  // make four questions.
  Scripted s("ye\n是\n1\nyes\n");
  EXPECT_EQ(promptYesNo(s.console, "继续", false), 1);
  const std::string q = "  继续 [y/N]: ";
  EXPECT_EQ(s.out.str(), q + kYesNoWarning + q + kYesNoWarning + q + kYesNoWarning + q);
}

TEST(PromptYesNo, EndOfInputAfterARejectedAnswerGivesTheDefault) {
  // The line has no line feed, so reading it also ends the input. It is still judged and refused,
  // and the second question then finds nothing and falls back to the default.
  Scripted s("maybe");
  EXPECT_EQ(promptYesNo(s.console, "继续", false), 0);
  const std::string q = "  继续 [y/N]: ";
  EXPECT_EQ(s.out.str(), q + kYesNoWarning + q);
}

TEST(PromptConfirm, DefaultsToYes) {
  Scripted s("\nn\n");
  EXPECT_EQ(promptConfirm(s.console, "  确认创建?"), 1);
  EXPECT_EQ(promptConfirm(s.console, "  确认创建?"), 0);
  // The four leading spaces are two from the question format and two from the prompt. The
  // questions run together because typed line feeds are not part of the recorded output.
  EXPECT_EQ(s.out.str(), "    确认创建? [Y/n]:     确认创建? [Y/n]: ");
}

// Silence is told from an answer: only the end of input with no line read
// for the question is no answer at all; an empty line is still yes.
TEST(PromptConfirmAnswered, EndOfInputWithNothingReadIsNoAnswer) {
  struct Case {
    const char* input;
    std::optional<int> expected;
    int warnings;
  };
  // "ye\n\n" and "maybe\n" differ in what follows the refusal: an empty line is a yes, while no
  // line at all is no answer. A last "y" or "n" without a line feed still counts.
  const Case cases[] = {
      {"", std::nullopt, 0},     {"\n", 1, 0},         {"\r\n", 1, 0},
      {"   \n", 1, 0},          {"y", 1, 0},           {"n", 0, 0},
      {"No\n", 0, 0},           {"maybe\n", std::nullopt, 1},
      {"ye\n\n", 1, 1},        {"ye\nn", 0, 1},
  };
  for (const Case& c : cases) {
    Scripted s(c.input);
    EXPECT_EQ(promptConfirmAnswered(s.console, "  确认删除"), c.expected) << "input: " << c.input;
    std::string want;
    for (int i = 0; i < c.warnings; ++i) want += "    确认删除 [Y/n]: " + kYesNoWarning;
    EXPECT_EQ(s.out.str(), want + "    确认删除 [Y/n]: ") << "input: " << c.input;
  }
  // Every other yes/no question keeps reading the end of input as its
  // default.
  Scripted s("");
  EXPECT_EQ(promptConfirm(s.console, "  确认创建"), 1);
}

// ---- choice -----------------------------------------------------------------

TEST(PromptChoice, ReturnsAnExactChoiceOrTheDefault) {
  const std::vector<std::string> choices = {"1", "2", "3"};
  struct Case {
    const char* input;
    const char* defaultVal;
    const char* expected;
  };
  // An empty answer returns before the choices are looked at, which is why the default "9" passes
  // unlisted.
  const Case cases[] = {
      {"\n", "1", "1"},
      {" 2 \n", "1", "2"},
      {"3", "1", "3"},
      {"", "1", "1"},
      // The default need not be one of the choices.
      {"\n", "9", "9"},
  };
  for (const auto& c : cases) {
    Scripted s(c.input);
    EXPECT_EQ(promptChoice(s.console, "类型", choices, c.defaultVal), c.expected)
        << "input: " << c.input;
    EXPECT_EQ(s.out.str(), std::string("  类型 [") + c.defaultVal + "]: ") << "input: " << c.input;
  }
}

TEST(PromptChoice, WarnsWithTheChoicesAndAsksAgain) {
  // "01" is refused although it equals 1 as a number, because answers are compared as text.
  Scripted s("4\n01\n3\n");
  EXPECT_EQ(promptChoice(s.console, "类型", {"1", "2", "3"}, "1"), "3");
  const std::string q = "  类型 [1]: ";
  const std::string warning = "  ⚠️  请输入 1/2/3 之一\n";
  EXPECT_EQ(s.out.str(), q + warning + q + warning + q);
}

TEST(PromptChoice, ComparesCaseSensitively) {
  // The result alone would not show the refusal: "Text" is turned down, the input ends, and "text"
  // comes back as the default. The warning in the output is what proves the comparison is
  // case-sensitive.
  Scripted s("Text\n");
  EXPECT_EQ(promptChoice(s.console, "格式", {"text", "json"}, "text"), "text");
  EXPECT_EQ(s.out.str(),
            "  格式 [text]:   ⚠️  请输入 text/json 之一\n  格式 [text]: ");
}

// ---- free answers -----------------------------------------------------------

TEST(PromptWithDefault, EmptyAnswerGivesTheDefaultUntouched) {
  struct Case {
    const char* input;
    const char* defaultVal;
    const char* expected;
    const char* printed;
  };
  // The default keeps its outer blanks, both in the brackets and in the result, whereas a typed
  // answer loses them and keeps the blank inside.
  const Case cases[] = {
      {"\n", "", "", "  备注 []: "},
      {"", "", "", "  备注 []: "},
      {"\n", " 原值 ", " 原值 ", "  备注 [ 原值 ]: "},
      {"  新 值 \r\n", "原值", "新 值", "  备注 [原值]: "},
  };
  for (const auto& c : cases) {
    Scripted s(c.input);
    EXPECT_EQ(promptWithDefault(s.console, "备注", c.defaultVal), c.expected)
        << "input: " << c.input;
    EXPECT_EQ(s.out.str(), c.printed) << "input: " << c.input;
  }
}

TEST(PromptOptional, ReturnsTheTrimmedAnswerPossiblyEmpty) {
  // Two lines serve three questions: the second answer is an empty line and the third is the end
  // of input, and both give an empty string.
  Scripted s("  一段 描述 \n\n");
  EXPECT_EQ(promptOptional(s.console, "描述"), "一段 描述");
  EXPECT_EQ(promptOptional(s.console, "  字段名"), "");
  EXPECT_EQ(promptOptional(s.console, "  字段名"), "");  // end of input
  EXPECT_EQ(s.out.str(), "  描述:     字段名:     字段名: ");
}

TEST(Prompts, PipedLinesAnswerConsecutiveQuestionsInOrder) {
  Scripted s("周末聚餐\n\n3\n");
  auto name = promptRequired(s.console, "活动名称");
  ASSERT_TRUE(name.ok()) << name.message();
  EXPECT_EQ(*name, "周末聚餐");
  EXPECT_EQ(promptOptional(s.console, "活动描述"), "");
  EXPECT_EQ(promptChoice(s.console, "活动类型", {"1", "2", "3"}, "1"), "3");
  EXPECT_EQ(s.out.str(), "  活动名称:   活动描述:   活动类型 [1]: ");
}

// ---- required ---------------------------------------------------------------

TEST(PromptRequired, TakesAFinalLineWithoutALineFeed) {
  Scripted s("周末聚餐");
  auto name = promptRequired(s.console, "活动名称");
  ASSERT_TRUE(name.ok()) << name.message();
  EXPECT_EQ(*name, "周末聚餐");
  EXPECT_EQ(s.out.str(), "  活动名称: ");
}

TEST(PromptRequired, AsksAgainUntilSomethingIsTyped) {
  Scripted s("\n \u3000 \r\n 周末 聚餐 \n");
  auto name = promptRequired(s.console, "活动名称");
  ASSERT_TRUE(name.ok()) << name.message();
  EXPECT_EQ(*name, "周末 聚餐");
  const std::string q = "  活动名称: ";
  EXPECT_EQ(s.out.str(), q + kRequiredWarning + q + kRequiredWarning + q);
}

TEST(PromptRequired, FailsOnceTheInputHasEnded) {
  struct Case {
    const char* input;
    std::string printed;
  };
  const std::string q = "    活动名称: ";
  // Blanks without a line feed use up the input in one read, so the failure comes at once with no
  // warning. After "\n" the end is not yet known, so the warning and a second question come first.
  const Case cases[] = {
      {"", q},
      {"   ", q},
      {"\n", q + kRequiredWarning + q},
      {"\n\r\n", q + kRequiredWarning + q + kRequiredWarning + q},
  };
  for (const auto& c : cases) {
    Scripted s(c.input);
    auto name = promptRequired(s.console, "  活动名称");
    ASSERT_FALSE(name.ok()) << "input: " << c.input;
    // The message trims the prompt, while the printed question keeps its indent.
    EXPECT_EQ(name.message(), "输入已结束，未回答必填项: 活动名称") << "input: " << c.input;
    EXPECT_EQ(s.out.str(), c.printed) << "input: " << c.input;
  }
}

// ---- checked answers -------------------------------------------------------

// Accepts whole numbers from 1 to 9; the value of anything else is 0.
Checked<int> digitCheck(const std::string& answer) {
  if (answer.size() == 1 && answer[0] >= '1' && answer[0] <= '9') return {answer[0] - '0', {}};
  // The 0 is not thrown away: it becomes the result when the answer is refused but the input has
  // already ended.
  return {0, "须为 1 到 9，请重新输入"};
}

TEST(PromptChecked, AsksAgainWithTheReasonUntilAnAnswerPasses) {
  struct Case {
    const char* input;
    int value;
    int rejected;  // how often the reason was printed
  };
  // Whether the input has ended is noted before each question. For "0" without a line feed it had
  // not, so the answer is checked and refused; the next round takes the default 5.
  const Case cases[] = {
      {"3\n", 3, 0},
      {"\n", 5, 0},  // the default, checked like an answer
      {"0\nx\n7\n", 7, 2},
      // The input ends after a refused answer: the question comes once more
      // and its empty answer is the default.
      {"0\n", 5, 1},
      {"0", 5, 1},
  };
  const std::string q = "  数字 [5]: ";
  const std::string reason = "  ⚠️  须为 1 到 9，请重新输入\n";
  for (const Case& c : cases) {
    Scripted s(c.input);
    EXPECT_EQ(promptCheckedWithDefault<int>(s.console, "数字", "5", digitCheck), c.value)
        << c.input;
    std::string printed = q;
    for (int i = 0; i < c.rejected; ++i) printed += reason + q;
    EXPECT_EQ(s.out.str(), printed) << c.input;
  }
}

TEST(PromptChecked, AfterTheEndOfInputAnAnswerIsTakenUnchecked) {
  // A default the check refuses would otherwise be asked for forever.
  for (const char* input : {"", "0\n", "0"}) {
    Scripted s(input);
    // Even the empty input is asked twice: the first round begins before the end is known and
    // refuses "x", and the second accepts it with the value 0 that digitCheck gives.
    EXPECT_EQ(promptCheckedWithDefault<int>(s.console, "数字", "x", digitCheck), 0) << input;
    EXPECT_TRUE(s.reader.exhausted());
  }
}

TEST(PromptChecked, RequiredFailsAtTheEndOfInputEvenAfterARefusedAnswer) {
  // The two warnings come from different loops: "0" is refused by digitCheck, the empty line by
  // promptRequired itself. The end of input then makes promptRequired fail, and that error is
  // passed on without calling the check.
  Scripted s("0\n\n");
  Result<int> n = promptCheckedRequired<int>(s.console, "数字", digitCheck);
  ASSERT_FALSE(n.ok());
  EXPECT_EQ(n.message(), "输入已结束，未回答必填项: 数字");
  const std::string q = "  数字: ";
  EXPECT_EQ(s.out.str(),
            q + "  ⚠️  须为 1 到 9，请重新输入\n" + q + kRequiredWarning + q);

  Scripted good("x\n4\n");
  Result<int> four = promptCheckedRequired<int>(good.console, "数字", digitCheck);
  ASSERT_TRUE(four.ok());
  EXPECT_EQ(*four, 4);
}

}  // namespace
}  // namespace brivon::prompt
