// The clock-in questions of `new`: the daily window, how often members
// clock in, review, reminders and make-up clock-ins, gathered into the
// clock-in block of a type-109 activity.
#pragma once

#include <cstdint>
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

// Asks the clock-in questions in order and builds the block. `today` gives
// the monthly clock-in day, `nowMillis` stamps the one time slot. Fails
// only when the input ends at a required question (custom weekdays or
// dates).
Result<model::FmClockIn> askClockIn(prompt::Console& console, platform::Date today,
                                    std::int64_t nowMillis);

}  // namespace brivon::cmd::wizard
