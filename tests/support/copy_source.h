// The activity the tests of copy copy, spelled once for the in-process
// runs and the end-to-end refusals: its detail and groups, the groups and
// the creation request the copy sends, and the summary and plan it shows.
#pragma once

#include <string>

namespace brivon::testing::copying {

// Two groups: one with a plain field and a deleted choice field with
// quotas, one without fields.
inline const std::string kSourceGroups = R"([
  {"id":11,"activityId":45480,"signListName":"报名信息","ifDel":2,"signField":[
    {"id":101,"activityId":45480,"fieldName":"姓名","type":1,"isRequired":1,"sort":0,"content":"","isOpen":1,"ifDel":2},
    {"id":102,"activityId":45480,"fieldName":"性别","type":2,"isRequired":0,"sort":1,"content":"男,女","isOpen":1,"ifDel":1,
     "fmFieldNumList":[{"filedNumId":1,"itemId":5,"value":"男","maxNum":-1,"ifDel":2}]}]},
  {"id":12,"activityId":45480,"signListName":"附加","ifDel":1,"signField":[]}])";

inline const std::string kCopiedGroups =
    R"([{"signField":[{"fieldName":"姓名","isRequired":1,"sort":0,"type":1},)"
    R"({"content":"男,女","fieldName":"性别","isRequired":0,"sort":1,"type":2}],"signListName":"报名信息"},)"
    R"({"signField":null,"signListName":"附加"}])";

inline std::string sourceDetail(const std::string& groups, int type = 106) {
  return R"({"activityDetail":{"id":45480,"name":"周末聚餐","activityKey":"src-key","activityType":)" +
         std::to_string(type) +
         R"(,"beginTime":"2026-05-27 00:00:00","endTime":"2026-06-01 23:59:59","fmStatus":"1"},"signList":)" +
         groups + R"(,"clockInfo":{"clockFrequencyType":3}})";
}

// The creation defaults with the copied members, keys in byte order.
inline std::string createBody(const std::string& name, const std::string& groups, int type = 106) {
  std::string body =
      R"({"activityBigType":1,"activityMode":1,"activityType":)" + std::to_string(type) +
      R"(,"adminIfDel":2,"beginTime":"2026-05-27 00:00:00","commentStatus":2,)"
      R"("confirmWord":"立即报名","copyStatus":1,"createSource":4,)"
      R"("endTime":"2026-06-01 23:59:59","giftStatus":2,"goods":[],"isAiCreated":2,)"
      R"("isTemplate":2,"is_it_over":1,"modular":[],"multipleActivitiesStatus":1,"name":")" +
      name +
      R"(","paymentSwitch":0,"projectVos":[],"rebateSwitch":0,"removeSignStatus":4,)"
      R"("shareStatus":1,"signInfoStatus":1,)";
  if (!groups.empty()) body += R"("signList":)" + groups + ",";
  body += R"("signStatus":1,"updateSignInfo":1,"userIfDel":2,"verificationSwitch":1})";
  return body;
}

inline const std::string kSummary =
    "\n  复制活动\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n  源活动: 周末聚餐 (ID: 45480)\n"
    "  活动类型: brivon报名\n  活动时间: 2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n";

inline std::string plan(const std::string& name, const std::string& formLine) {
  return "\n  即将创建:\n    名称: " + name +
         "\n    类型: brivon报名\n    时间: 2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n    "
         "填表项: " +
         formLine + "\n\n    确认创建 [Y/n]: ";
}

}  // namespace brivon::testing::copying
