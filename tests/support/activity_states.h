// The activity the state commands' tests (stop, start, restart) work on:
// its detail's data in a chosen state, and the head each command shows of
// it. Shared by the in-process tests and the end-to-end ones.
#pragma once

#include <string>

namespace brivon::testing {

// The detail's data of activity 45480, 周末聚餐, of user 7, from 2026-05-27
// to 2026-06-01, with `fmStatus` as its state.
inline std::string detailWithStatus(const std::string& fmStatus) {
  return R"({"activityDetail":{"id":45480,"name":"周末聚餐","fmStatus":")" + fmStatus +
         R"(","userId":7,"beginTime":"2026-05-27 00:00:00","endTime":"2026-06-01 23:59:59"},"signList":[]})";
}

// The head up to the state's name, and restart's line of the old times.
inline const std::string kStateHeader = "\n  活动: 周末聚餐 (ID: 45480)\n  当前状态: ";
inline const std::string kOldTimes = "  原时间: 2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n";

}  // namespace brivon::testing
