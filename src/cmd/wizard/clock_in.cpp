/*
 * Runs the clock-in dialogue and fills one block from its answers. The daily window comes first,
 * then the frequency number, which steers the rest: askSchedule sets the days from it and may ask
 * for weekdays or dates, and 8 adds a count and drops the make-up question. The check functions
 * return an empty text for a good answer and a message otherwise, which the prompts use to ask
 * again. The time slot is built last because it repeats the window.
 */
#include "cmd/wizard/clock_in.h"

#include <ostream>
#include <string>
#include <vector>

#include "base/text.h"
#include "cmd/wizard/answer_numbers.h"
#include "prompt/calendar.h"

namespace brivon::cmd::wizard {

namespace {

constexpr const char* kEveryWeekday = "0,1,2,3,4,5,6";

// The choice answer as its menu number; promptChoice only returns a listed
// choice or the default, so this is always 1..8.
int frequencyNumber(const std::string& answer) { return static_cast<int>(readWholeNumber(answer)); }

// Which days and, for the monthly and weekly kinds, when in the period.
// Fails only when the input ends at the weekday or date question.
Status askSchedule(prompt::Console& console, int frequency, platform::Date today,
                   model::FmClockIn& block) {
  std::ostream& out = console.out;
  // Set before the switch so that every kind has a value; only kind 6 replaces it with the typed
  // list.
  block.ClockFrequency = kEveryWeekday;
  switch (frequency) {
    case 1:
      // With today on 2026-02-03 this gives "28". It is worked out once, from the month in which
      // the question is asked.
      block.DayOfDate = std::to_string(lastDayOfMonth(today));
      block.TimeOfDay = "20:00";
      break;
    case 2:
      block.DayOfDate = "6";
      block.TimeOfDay = "20:00";
      break;
    case 6: {
      out << "  请选择打卡的星期（可多选，逗号分隔）:\n"
          << "    0=周一  1=周二  2=周三  3=周四  4=周五  5=周六  6=周日\n"
          << "    示例: 0,2,4 表示周一三五打卡\n";
      Result<std::string> days = prompt::promptCheckedRequired<std::string>(
          console, "  选择周几", [](const std::string& answer) {
            // The value is the answer itself, not a tidied list, so "0, 2,4" is stored with its
            // blank. The check decides only whether to ask again.
            return prompt::Checked<std::string>{answer, weekdaysProblem(answer)};
          });
      if (!days.ok()) return days.error();
      block.ClockFrequency = std::move(*days);
      break;
    }
    case 7: {
      out << "  请输入自定义日期（逗号分隔，如: 2026-06-01,2026-06-15,2026-07-01）\n";
      Result<std::string> dates = prompt::promptRequired(console, "  选择日期");
      if (!dates.ok()) return dates.error();
      block.CustomDate = std::move(*dates);
      break;
    }
    // Kinds 3, 4, 5 and 8 need nothing more here; the count for 8 is asked later, in askClockIn.
    default:
      break;
  }
  return Status::Ok();
}

// A time-of-day question; the answer is kept as typed.
std::string askClockTime(prompt::Console& console, std::string_view question,
                         std::string_view defaultVal) {
  return prompt::promptCheckedWithDefault<std::string>(
      console, question, defaultVal, [](const std::string& answer) {
        return prompt::Checked<std::string>{answer, clockTimeProblem(answer)};
      });
}

// Compares single bytes with the ASCII digits, so no byte of a full-width digit passes.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string clockTimeProblem(std::string_view text) {
  // The size test must stay first: it stops the evaluation before an index could run past a
  // shorter text.
  const bool shaped = text.size() == 5 && isDigit(text[0]) && isDigit(text[1]) && text[2] == ':' &&
                      isDigit(text[3]) && isDigit(text[4]);
  if (!shaped) return std::string(kBadClockTime);
  const int hour = (text[0] - '0') * 10 + (text[1] - '0');
  const int minute = (text[3] - '0') * 10 + (text[4] - '0');
  // The shape alone admits 00 to 99 on both sides. "24:00" gives hour 24 and "23:60" gives minute
  // 60, and both are refused here.
  if (hour > 23 || minute > 59) return std::string(kBadClockTime);
  return {};
}

std::string weekdaysProblem(std::string_view text) {
  // Each pass checks the piece before the next comma and then cuts it off. "0,2," leaves an empty
  // text after its last comma, which the next pass refuses.
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text::trimSpace(text.substr(0, comma));
    if (piece.size() != 1 || piece[0] < '0' || piece[0] > '6') return std::string(kBadWeekdays);
    if (comma == std::string_view::npos) return {};
    text.remove_prefix(comma + 1);
  }
}

std::string_view clockFrequencyName(int number) {
  for (const ClockFrequencyEntry& entry : kClockFrequencies) {
    if (entry.number == number) return entry.storedName;
  }
  return {};
}

int lastDayOfMonth(platform::Date date) {
  // 31 days after the first lands in the next month, on its day d; d days
  // back is the last day of this month.
  const platform::Date inNextMonth = prompt::addDays({date.year, date.month, 1}, 31);
  // For February 2026, 1 February plus 31 days is 4 March, and 4 days back is 28 February. For
  // December, the first step gives 1 January and the second 31 December.
  return prompt::addDays(inNextMonth, -inNextMonth.day).day;
}

Result<model::FmClockIn> askClockIn(prompt::Console& console, platform::Date today,
                                    std::int64_t nowMillis) {
  std::ostream& out = console.out;
  model::FmClockIn block;
  out << "\n  ── 打卡配置 ──\n";
  block.BeginTime = askClockTime(console, "  打卡开始时间", "00:00");
  block.EndTime = askClockTime(console, "  打卡结束时间", "23:59");

  out << "  打卡频率:\n    ";
  std::vector<std::string> choices;
  // The printed menu and the accepted answers come from the same table, so a new entry shows up in
  // both; its schedule still needs a look at askSchedule.
  for (const ClockFrequencyEntry& entry : kClockFrequencies) {
    if (entry.number > 1) out << "  ";
    out << entry.number << "=" << entry.menuText;
    choices.push_back(std::to_string(entry.number));
  }
  out << "\n";
  const int frequency = frequencyNumber(prompt::promptChoice(console, "  请选择", choices, "3"));
  block.ClockFrequencyType = frequency;
  block.ClockFrequencyName = std::string(clockFrequencyName(frequency));
  // Ended input at a required question stops here, and the partly filled block is dropped.
  if (Status s = askSchedule(console, frequency, today, block); !s.ok()) return s.error();

  block.CheckSwitch = prompt::promptYesNo(console, "  是否开启打卡审核", false) == 1 ? 1 : 2;
  block.CheckTimes = 0;
  const bool oneOff = frequency == 8;
  if (oneOff) {
    out << "  一次性打卡次数:\n";
    // Asked only for kind 8; other kinds keep the 0 set above, which the question describes as no
    // limit.
    block.CheckTimes = prompt::promptCheckedWithDefault<std::int64_t>(
        console, "  打卡次数（0=不限制）", "0",
        [](const std::string& answer) { return checkWholeNumber(answer, kCheckTimesRule); });
  }
  if (prompt::promptYesNo(console, "  是否开启打卡提醒", true) == 1) {
    block.ClockRemindStatus = 1;
    // RemindTime is set only when reminders are on, and stays out of the written block otherwise.
    block.RemindTime = askClockTime(console, "  提醒时间", "10:00");
  } else {
    block.ClockRemindStatus = 2;
  }
  // A one-off clock-in has nothing to make up for.
  if (oneOff) {
    block.ClockSupplyStatus = 2;
  } else {
    block.ClockSupplyStatus = prompt::promptYesNo(console, "  是否允许补卡", true) == 1 ? 1 : 2;
  }

  // From here on the values are fixed and no question changes them.
  block.ClockSupplyType = -1;
  block.SupplyTimes = "-1";
  block.ClockLocationStatus = 2;
  block.ClockMaxSwitch = 2;
  block.ClockMaxNum = 1;
  block.MultiPeriodSwitch = 2;
  // Needs both window times already answered, since the slot carries copies of them.
  block.ClockInTimeSlot.push_back(
      model::ClockInTimeSlot{block.BeginTime, block.EndTime, 2, nowMillis});
  return block;
}

}  // namespace brivon::cmd::wizard
