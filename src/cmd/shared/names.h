// The names an activity's state and type show under in get, copy, stop,
// start and restart. list and redo keep tables of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brivon::cmd {

// "1" 进行中, "2" 已结束, "3" 未开始; nullopt for anything else, each caller
// choosing its own fallback.
std::optional<std::string> activityStatusName(std::string_view fmStatus);

// 101 收费报名, 106 brivon报名, 109 打卡brivon, else "类型%d".
std::string activityTypeName(std::int64_t type);

}  // namespace brivon::cmd
