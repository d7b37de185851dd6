/*
 * Leads the user through the questions for a new activity and gathers the answers in one draft.
 * The order matters: the start time is the lower bound for checking the end time, and the chosen
 * type decides whether charge items or clock-in rules are asked after the form. A question with a
 * default falls back to it, while a required one can fail, and that error is passed straight up
 * and the partial draft is dropped.
 */
#include "cmd/wizard/new_dialogue.h"

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "cmd/wizard/answer_numbers.h"
#include "cmd/wizard/charge_items.h"
#include "cmd/wizard/choice_options.h"
#include "cmd/wizard/clock_in.h"
#include "cmd/wizard/field_questions.h"
#include "model/field_types.h"
#include "prompt/smart_time.h"

namespace brivon::cmd::wizard {

namespace {

// The menu's order, answer "1" first.
constexpr ActivityType kTypeMenu[] = {ActivityType::SignUp, ActivityType::ClockIn,
                                      ActivityType::Paid};

// Menu numbers and array positions differ by one: answer "2" gives index 1, which is ClockIn. A
// new entry in the array also needs its number in the accepted answers and in the prompt text.
ActivityType askType(prompt::Console& console) {
  console.out << "  📌 活动类型:\n";
  for (std::size_t i = 0; i < std::size(kTypeMenu); ++i) {
    console.out << "     " << i + 1 << ". " << newActivityTypeLabel(kTypeMenu[i]) << "\n";
  }
  const std::string answer =
      prompt::promptChoice(console, "  请选择 [1/2/3]", {"1", "2", "3"}, "1");
  // The answer is one of the listed numbers or the default.
  return kTypeMenu[static_cast<std::size_t>(answer[0] - '1')];
}

// Both questions turn the answer into a full timestamp first and then check that text, so the
// draft holds the resolved time and not what was typed. A start day begins at 00:00:00 and an end
// day closes at 23:59:59, which makes a same-day activity last the whole day. With today at
// 2026-05-27, an end answer of 7 becomes 2026-06-03 23:59:59.
Status askTimes(prompt::Console& console, platform::Date today, NewActivityDraft& draft) {
  std::ostream& out = console.out;
  out << "  📌 开始时间:\n"
      << "     输入示例: 今天 / 明天 / 后天 / +7(7天后) / 06-15 / 2026-06-15\n";
  // The checker computes the problem text before begin is moved into the result; the other way
  // round it would examine a moved-from string.
  draft.begin = prompt::promptCheckedWithDefault<std::string>(
      console, "  开始时间", "今天", [today](const std::string& answer) {
        std::string begin = prompt::parseSmartTime(answer, "00:00:00", today);
        std::string problem = prompt::timeProblem(begin);
        return prompt::Checked<std::string>{std::move(begin), std::move(problem)};
      });
  out << "     → " << draft.begin << "\n";
  out << "  📌 结束时间:\n"
      << "     输入示例: 7(7天后) / +30 / 明天 / 06-15 / 2026-06-15\n";
  // The checker reads draft.begin by reference, so the start time has to be stored before this
  // question is asked.
  Result<std::string> end = prompt::promptCheckedRequired<std::string>(
      console, "  结束时间", [today, &draft](const std::string& answer) {
        std::string end = prompt::parseSmartTime(answer, "23:59:59", today);
        std::string problem = prompt::timeProblem(end, draft.begin);
        return prompt::Checked<std::string>{std::move(end), std::move(problem)};
      });
  if (!end.ok()) return end.error();
  draft.end = std::move(*end);
  out << "     → " << draft.end << "\n";
  return Status::Ok();
}

// The options of a choice field, with a quota each when the user wants
// them, as the field's content.
Result<std::string> askOptions(prompt::Console& console, std::int64_t type) {
  const std::string label = choiceLabel(type);
  Result<std::string> answer = prompt::promptRequired(console, optionsQuestion(type));
  if (!answer.ok()) return answer.error();
  const std::vector<TypedOption> options = splitOptions(*answer);
  // Asked once for the whole field; anything but a yes leaves every option unlimited.
  const bool withQuotas =
      prompt::promptYesNo(console, "  是否为每个" + label + "选项设置名额限制", false) == 1;
  std::vector<std::int64_t> quotas;
  // Adds exactly one quota per option, -1 when quotas were declined, so both vectors have the same
  // length and order when they are combined. Three options without quotas give -1, -1, -1.
  for (const TypedOption& option : options) {
    quotas.push_back(
        withQuotas
            ? prompt::promptCheckedWithDefault<std::int64_t>(
                  console, "    \"" + option.value + "\" 的名额（-1=不限）", "-1",
                  [](const std::string& quota) { return checkWholeNumber(quota, kQuotaRule); })
            : -1);
  }
  return optionContentWithSort(options, quotas);
}

// Field after field until an empty name.
Result<std::vector<model::SignField>> askFields(prompt::Console& console) {
  std::ostream& out = console.out;
  out << "\n  ── 填表项设置 ──\n  提示: 逐项添加字段，输入空行结束\n\n";
  std::vector<model::SignField> fields;
  // askMoreFields takes the option questions as a callback that receives the field type. The
  // callback wraps the content in an optional to fit the expected result type, and hands on the
  // error of a required question that got no answer.
  Status asked = askMoreFields(console, fields, [&console](std::int64_t type) {
    Result<std::string> content = askOptions(console, type);
    if (!content.ok()) return Result<std::optional<std::string>>(content.error());
    return Result<std::optional<std::string>>(std::move(*content));
  });
  if (!asked.ok()) return asked.error();
  // Sorted in the order asked, from 0.
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].Sort = static_cast<std::int64_t>(i);
  return fields;
}

}  // namespace

Result<NewActivityDraft> askNewActivity(prompt::Console& console, platform::Date today,
                                        std::int64_t nowMillis) {
  std::ostream& out = console.out;
  out << "\n  📋 交互式创建brivon活动\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n\n";
  NewActivityDraft draft;
  Result<std::string> name = prompt::promptRequired(console, "📌 活动名称");
  if (!name.ok()) return name.error();
  draft.name = std::move(*name);
  draft.description = prompt::promptOptional(console, "📌 活动描述（选填，回车跳过）");
  draft.type = askType(console);
  if (Status s = askTimes(console, today, draft); !s.ok()) return s.error();

  Result<std::vector<model::SignField>> fields = askFields(console);
  if (!fields.ok()) return fields.error();
  draft.fields = std::move(*fields);

  // At most one of the two type-specific blocks runs; a sign-up activity skips both and keeps no
  // charge items and no clock-in rules.
  if (draft.type == ActivityType::Paid) {
    Result<std::vector<model::ChargeItem>> items = askChargeItems(console);
    if (!items.ok()) return items.error();
    draft.chargeItems = std::move(*items);
  }
  if (draft.type == ActivityType::ClockIn) {
    Result<model::FmClockIn> clockIn = askClockIn(console, today, nowMillis);
    if (!clockIn.ok()) return clockIn.error();
    draft.clockIn = std::move(*clockIn);
  }
  return draft;
}

}  // namespace brivon::cmd::wizard
