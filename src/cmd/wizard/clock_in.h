// The clock-in questions of `new`: the daily window, how often members
// clock in, review, reminders and make-up clock-ins, gathered into the
// clock-in block of a type-109 activity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"
#include "model/create_request.h"
#include "platform/platform.h"
#include "prompt/prompt.h"

namespace brivon::cmd::wizard {

// One entry of the frequency menu. The menu words differ from the stored
// name for 6 and 7.
struct ClockFrequencyEntry {
  int number;
  std::string_view menuText;
  std::string_view storedName;
};

inline constexpr ClockFrequencyEntry kClockFrequencies[] = {
    {1, "每月", "每月"},
    {2, "每周", "每周"},
    {3, "每天", "每天"},
    {4, "法定工作日", "法定工作日"},
    {5, "法定节假日", "法定节假日"},
    {6, "自定义周几", "自定义周几打卡"},
    {7, "自定义日期", "自定义日期打卡"},
    {8, "一次性打卡", "一次性打卡"},
};

// The stored name of frequency `number` (1..8); empty for any other.
std::string_view clockFrequencyName(int number);

// 28 to 31: the last day of `date`'s month.
int lastDayOfMonth(platform::Date date);

inline constexpr std::string_view kBadClockTime =
    "时间须为 00:00 到 23:59 之间的 HH:MM，请重新输入";
inline constexpr std::string_view kBadWeekdays = "星期须为 0 到 6 的数字，以逗号分隔，请重新输入";

// kBadClockTime when `text` is no time of day "HH:MM" (two digits each,
// 00:00 to 23:59); empty when it is one.
std::string clockTimeProblem(std::string_view text);

// kBadWeekdays when `text` is not a comma-separated list of single weekday
// digits 0 to 6 (blanks around each are fine, an empty piece is not);
// empty when it is one.
std::string weekdaysProblem(std::string_view text);

// Asks the clock-in questions in order and builds the block. Times of day,
// weekdays and the one-off count that their checks refuse
// (clockTimeProblem, weekdaysProblem, kCheckTimesRule) are asked again. `today` gives
// the monthly clock-in day, `nowMillis` stamps the one time slot. Fails
// only when the input ends at a required question (custom weekdays or
// dates).
Result<model::FmClockIn> askClockIn(prompt::Console& console, platform::Date today,
                                    std::int64_t nowMillis);

}  // namespace brivon::cmd::wizard
