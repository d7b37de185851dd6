#include "cmd/shared/names.h"

namespace brivon::cmd {

std::optional<std::string> activityStatusName(std::string_view fmStatus) {
  if (fmStatus == "1") return "进行中";
  if (fmStatus == "2") return "已结束";
  if (fmStatus == "3") return "未开始";
  return std::nullopt;
}

std::string activityTypeName(std::int64_t type) {
  switch (type) {
    case 101:
      return "收费报名";
    case 106:
      return "brivon报名";
    case 109:
      return "打卡brivon";
    default:
      return "类型" + std::to_string(type);
  }
}

}  // namespace brivon::cmd
