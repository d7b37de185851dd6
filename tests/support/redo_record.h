// The stored last creation the tests of redo send again, spelled once for
// the in-process runs and the end-to-end failure: the record, the summary
// and question redo shows, and what a creation whose code is refused shows.
#pragma once

#include <string>

namespace brivon::testing::redoing {

// A record left by an earlier update: it still has its `id`.
inline const std::string kRecord =
    R"({"id":777,"name":"周末聚餐","activityType":106,)"
    R"("endTime":"2026-06-01 23:59:59",)"
    R"("fmActivityChargeItemVOS":[{"itemName":"门票","unitPrice":9.9,)"
    R"("stock":1000000,"minBuyNum":1,"maxBuyNum":5}],)"
    R"("signList":[{"signListName":"报名信息","signField":[)"
    R"({"fieldName":"姓名","type":1,"isRequired":1,"sort":0},)"
    R"({"fieldName":"手机号","type":11,"isRequired":0,"sort":1}]}]})";

inline const std::string kSummary =
    "\n  📋 用上次参数重新创建\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n"
    "  活动名称:  周末聚餐\n  活动类型:  通用brivon\n"
    "  活动时间:  <nil> ~ 2026-06-01 23:59:59\n"
    "  收费项:\n    1. 门票  ¥9.9  库存:1e+06  购买:1~5\n"
    "  填表项:\n    1. 姓名           (文本, 必填)\n    2. 手机号          (手机号, 选填)\n\n";

inline constexpr const char* kQuestion = "    确认创建 [Y/n]: ";

inline const std::string kCreated =
    "\n\n  ✅ 活动创建成功!\n  活动ID: 45480\n  填表项设置成功\n  活动Key: key-1\n"
    "  ⚠️  获取小程序码失败: 无码\n\n";

}  // namespace brivon::testing::redoing
