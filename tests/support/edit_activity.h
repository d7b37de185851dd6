// The activity the tests of edit work on, spelled once for the in-process
// dialogues and the end-to-end failures: its detail, its fields as edit
// sends them back, the dialogue's fixed texts, and the updates it sends.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "support/default_create_body.h"

namespace brivon::testing::editing {

inline constexpr const char* kFormUpdateRoute = "POST /activity/updateSignList";

// Activity 45480 with settings the dialogue never shows (payment, sign-up
// and sharing switches), members an update must not carry, and a form in
// two groups.
inline const std::string kDetail =
    R"({"activityDetail":{"id":45480,"name":"周末聚餐","activityKey":"key-1",)"
    R"("activityType":106,"beginTime":"2026-06-01 00:00:00",)"
    R"("endTime":"2026-06-15 23:59:59","confirmWord":"立即报名",)"
    R"("paymentSwitch":1,"signStatus":2,"shareStatus":2,"goods":null,)"
    R"("signNum":3,"fmStatus":"3","signList":[{"id":9}],)"
    R"("fmClockIn":{"x":1},"fmActivityChargeItemVOS":[{"itemName":"票"}]},)"
    R"("signList":[{"id":1,"signListName":"基本信息","signField":[)"
    R"({"id":11,"activityId":45480,"fieldName":"姓名","type":1,"isRequired":1,)"
    R"("sort":0,"content":"","isOpen":1,"ifDel":2,"fmFieldNumList":null},)"
    R"({"id":12,"activityId":45480,"fieldName":"性别","type":2,"isRequired":0,)"
    R"("sort":1,"content":"[{\"maxNum\":10,\"value\":\"男\"}]","isOpen":1,)"
    R"("ifDel":2,"fmFieldNumList":[{"filedNumId":501,"itemId":7,"value":"男",)"
    R"("maxNum":10,"ifDel":2},{"filedNumId":0,"itemId":8,"value":"女",)"
    R"("maxNum":-1,"ifDel":2}]}]},)"
    R"({"id":2,"signListName":"其他","signField":[)"
    R"({"id":13,"activityId":45480,"fieldName":"手机号","type":11,"isRequired":0,)"
    R"("sort":0,"content":"","isOpen":1,"ifDel":2,"fmFieldNumList":[]}]}],)"
    R"("clockInfo":{"checkSwitch":1}})";

// The same activity without any form group.
inline const std::string kDetailWithoutForm =
    R"({"activityDetail":{"id":45480,"name":"周末聚餐","activityType":109,)"
    R"("beginTime":"2026-06-01 00:00:00","endTime":"2026-06-15 23:59:59","confirmWord":"打卡"}})";

// The fields as fieldToMap sends them back.
inline const nlohmann::json kName = nlohmann::json::parse(
    R"({"activityId":45480,"content":"","fieldName":"姓名","fmFieldNumList":null,"id":11,)"
    R"("ifDel":2,"isOpen":1,"isRequired":1,"sort":0,"type":1})");
inline const nlohmann::json kGender = nlohmann::json::parse(
    R"({"activityId":45480,"content":"[{\"maxNum\":10,\"value\":\"男\"}]","fieldName":"性别",)"
    R"("fmFieldNumList":[{"filedNumId":501,"maxNum":10,"value":"男"},{"maxNum":-1,"value":"女"}],)"
    R"("id":12,"ifDel":2,"isOpen":1,"isRequired":0,"sort":1,"type":2})");
inline const nlohmann::json kPhone = nlohmann::json::parse(
    R"({"activityId":45480,"content":"","fieldName":"手机号","fmFieldNumList":[],"id":13,)"
    R"("ifDel":2,"isOpen":1,"isRequired":0,"sort":2,"type":11})");

inline const std::string kHeaderAndBasics =
    "\n  ✏️  交互式修改活动\n  "
    "━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n"
    "  当前活动: 周末聚餐 (ID: 45480, 通用brivon)\n  提示: 直接回车跳过 = 保持原值不变\n\n"
    "  📌 活动名称 [周末聚餐]: \n  📌 活动描述（回车跳过） []: \n"
    "  📌 活动时间:\n     当前: 2026-06-01 00:00:00 ~ 2026-06-15 23:59:59\n"
    "     输入示例: 今天 / 明天 / +7(7天后后) / 06-15 / 2026-06-15\n"
    "    开始时间 [2026-06-01 00:00:00]:     结束时间 [2026-06-15 23:59:59]: "
    "\n  ── 填表项管理 ──\n"
    "  当前填表项:\n    1. 姓名  [文本] (必填)\n    2. 性别  [单选] (选填)\n       选项: 男, 女\n"
    "    3. 手机号  [手机号] (选填)\n";
inline const std::string kMenu =
    "\n  填表项操作:\n    1=添加字段  2=删除字段  3=修改字段名  4=修改选项(单选/多选)  回车=完成\n"
    "    请选择操作: ";
inline const std::string kButton = "\n  📌 报名按钮文案 [立即报名]: ";
inline const std::string kConfirm = "    确认提交修改 [Y/n]: ";
inline const std::string kDone = "\n  🎉 活动 45480 修改完成!\n\n";

// The basic-data update when nothing but `members` was edited: the creation
// defaults under every non-null member of the detail, never its signList,
// fmClockIn or fmActivityChargeItemVOS.
inline std::string basicUpdate(const nlohmann::json& members) {
  const std::string kept =
      withMembers(testing::kDefaultCreateBody, nlohmann::json{{"activityKey", "key-1"},
                                                              {"beginTime", "2026-06-01 00:00:00"},
                                                              {"endTime", "2026-06-15 23:59:59"},
                                                              {"fmStatus", "3"},
                                                              {"id", 45480},
                                                              {"paymentSwitch", 1},
                                                              {"shareStatus", 2},
                                                              {"signNum", 3},
                                                              {"signStatus", 2}});
  return withMembers(kept, members);
}

inline std::string formUpdate(const std::string& group, const nlohmann::json& fields) {
  return nlohmann::json{{"id", 45480},
                        {"signList", {{{"signField", fields}, {"signListName", group}}}}}
      .dump();
}

}  // namespace brivon::testing::editing
