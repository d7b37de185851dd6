/*
 * Turns the service's codes for an activity's state and type into enum values and display names.
 * Functions that take a raw code first map it to the enum, then look up the name. They differ on
 * unknown codes: a state gives nullopt, a type gives a text that carries the number.
 */
#include "cmd/shared/names.h"

namespace brivon::cmd {

namespace {

// The views point at string literals, so what typeName returns stays valid for the whole run.
struct TypeNames {
  ActivityType type;
  std::string_view detail;
  std::string_view plain;
  std::string_view shortName;
};

// In the order the service numbers them.
constexpr TypeNames kTypeNames[] = {
    {ActivityType::Paid, "收费报名", "收费报名", "收费"},
    {ActivityType::SignUp, "brivon报名", "通用brivon", "brivon"},
    {ActivityType::ClockIn, "打卡brivon", "打卡brivon", "打卡"},
};

}  // namespace

std::optional<ActivityState> activityStateOf(std::string_view fmStatus) {
  if (fmStatus == "1") return ActivityState::Running;
  if (fmStatus == "2") return ActivityState::Ended;
  if (fmStatus == "3") return ActivityState::NotStarted;
  return std::nullopt;
}

std::string_view stateName(ActivityState state) {
  switch (state) {
    case ActivityState::Running:
      return "进行中";
    case ActivityState::Ended:
      return "已结束";
    case ActivityState::NotStarted:
      return "未开始";
  }
  // Reached only by a value that is none of the enumerators, such as one made by a cast.
  return {};
}

std::optional<std::string> activityStatusName(std::string_view fmStatus) {
  if (const auto state = activityStateOf(fmStatus)) return std::string(stateName(*state));
  return std::nullopt;
}

std::optional<ActivityType> activityTypeOf(std::int64_t number) {
  // Searching the list rather than casting keeps out numbers without an enumerator: 107 equals
  // none of 101, 106 and 109.
  for (const ActivityType type : kActivityTypes) {
    if (typeNumber(type) == number) return type;
  }
  return std::nullopt;
}

std::vector<std::string> activityTypeNumbers() {
  std::vector<std::string> numbers;
  for (const ActivityType type : kActivityTypes)
    numbers.push_back(std::to_string(typeNumber(type)));
  return numbers;
}

std::string_view typeName(ActivityType type, TypeNameStyle style) {
  for (const TypeNames& row : kTypeNames) {
    if (row.type != type) continue;
    switch (style) {
      case TypeNameStyle::Detail:
        return row.detail;
      case TypeNameStyle::Plain:
        return row.plain;
      case TypeNameStyle::Short:
        return row.shortName;
    }
  }
  // Empty when no row matches, so a new type needs a row in kTypeNames as well as an entry in
  // kActivityTypes.
  return {};
}

std::string activityTypeName(std::int64_t number, TypeNameStyle style) {
  if (const auto type = activityTypeOf(number)) return std::string(typeName(*type, style));
  return "类型" + std::to_string(number);
}

}  // namespace brivon::cmd
