// The names an activity's state and type show under. The three activity
// types are one enum with one table of names, in the styles the commands
// print them in; list keeps its own state names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivon::cmd {

// The states of an activity, as the detail's fmStatus spells them.
enum class ActivityState {
  Running,     // "1" 进行中
  Ended,       // "2" 已结束
  NotStarted,  // "3" 未开始
};

// The state fmStatus stands for; nullopt for any other text.
std::optional<ActivityState> activityStateOf(std::string_view fmStatus);

// 进行中, 已结束 or 未开始.
std::string_view stateName(ActivityState state);

// stateName of the state fmStatus stands for; nullopt for anything else,
// each caller choosing its own fallback.
std::optional<std::string> activityStatusName(std::string_view fmStatus);

// The kinds of activity, as the service numbers them.
enum class ActivityType : std::int64_t {
  Paid = 101,     // sign-up with charge items
  SignUp = 106,   // the plain sign-up
  ClockIn = 109,  // daily clock-ins
};

// Every type, in the order the service numbers them.
inline constexpr ActivityType kActivityTypes[] = {ActivityType::Paid, ActivityType::SignUp,
                                                  ActivityType::ClockIn};

// How a command names a type.
enum class TypeNameStyle {
  Detail,  // get and copy: 收费报名, brivon报名, 打卡brivon
  Plain,   // new, edit and redo: 收费报名, 通用brivon, 打卡brivon
  Short,   // list's column: 收费, brivon, 打卡
};

// The number the service uses for `type`.
constexpr std::int64_t typeNumber(ActivityType type) { return static_cast<std::int64_t>(type); }

// The type the service's number stands for; nullopt for any other number.
std::optional<ActivityType> activityTypeOf(std::int64_t number);

// The numbers of every type, as typed on the command line: "101", "106", "109".
std::vector<std::string> activityTypeNumbers();

// `type`'s name in `style`.
std::string_view typeName(ActivityType type, TypeNameStyle style);

// A number from the service by its name in `style`, or "类型<number>" when
// it names no type.
std::string activityTypeName(std::int64_t number, TypeNameStyle style = TypeNameStyle::Detail);

}  // namespace brivon::cmd
