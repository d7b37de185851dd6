// The activity the tests of get show, spelled once for the in-process runs
// and the end-to-end cross-section: its detail's data with `members` added
// to its activityDetail, and the block get prints of it.
#pragma once

#include <string>

namespace brivon::testing::getting {

inline std::string detailData(const std::string& members) {
  return R"({"activityDetail":{"id":99,"name":"周末聚餐","beginTime":"2026-05-27 00:00:00",)"
         R"("endTime":"2026-06-01 23:59:59","signNum":12,"browseNum":345,"publisher":"发布者",)"
         R"("nickname":"小明")" +
         members + R"(},"signList":[]})";
}

inline std::string detailBlock(const std::string& key, const std::string& type,
                               const std::string& status) {
  return "\n  活动名称: 周末聚餐\n  活动ID:   99\n  活动Key:  " + key + "\n  活动类型: " + type +
         "\n  活动状态: " + status +
         "\n  开始时间: 2026-05-27 00:00:00\n  结束时间: 2026-06-01 23:59:59\n"
         "  报名人数: 12\n  浏览次数: 345\n  创建者:   小明\n\n";
}

}  // namespace brivon::testing::getting
