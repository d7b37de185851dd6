// The form the tests of fields work on, spelled once for the in-process
// runs and the end-to-end refusals: three stored fields, the objects they
// are sent back as, the fetch that reads them, and the listing's rule.
#pragma once

#include <string>

namespace brivon::testing::forms {

inline constexpr const char* kFormListRoute = "POST /activity/getSignListMore";
inline constexpr const char* kFormUpdateRoute = "POST /activity/updateSignList";
inline constexpr const char* kFetchBody =
    R"({"activityId":45480,"pageNum":1,"pageSize":1,"signShowType":1})";
inline const std::string kSeparator = "  ─────────────────────────────────────────────\n";

// Three stored fields in the service's spelling: 姓名 (text), 性别 (single
// choice with one option in fmFieldNumList and its content), 备注.
inline const std::string kThreeFields =
    R"({"pageInfo":{"list":[],"total":0},"fieldList":[)"
    R"({"id":11,"activityId":45480,"fieldName":"姓名","type":1,"isRequired":1,"sort":5,"content":"","isOpen":1,"ifDel":2,"fmFieldNumList":null},)"
    R"({"id":12,"activityId":45480,"fieldName":"性别","type":2,"isRequired":0,"sort":9,)"
    R"("content":"[{\"maxNum\":-1,\"value\":\"男\"}]","isOpen":1,"ifDel":2,)"
    R"("fmFieldNumList":[{"filedNumId":70,"itemId":12,"value":"男","maxNum":-1,"ifDel":2}]},)"
    R"({"id":13,"activityId":45480,"fieldName":"备注","type":9,"isRequired":1,"sort":12,"content":"","isOpen":1,"ifDel":2,"fmFieldNumList":[]}]})";

// The three fields as sent back, with their positions and ifDel values.
inline std::string name11(int sort) {
  return R"({"activityId":45480,"content":"","fieldName":"姓名","fmFieldNumList":null,"id":11,)"
         R"("ifDel":2,"isOpen":1,"isRequired":1,"sort":)" +
         std::to_string(sort) + R"(,"type":1})";
}
inline std::string gender12(int sort, int ifDel = 2, const std::string& name = "性别") {
  return R"({"activityId":45480,"content":"[{\"maxNum\":-1,\"value\":\"男\"}]","fieldName":")" +
         name +
         R"(","fmFieldNumList":[{"filedNumId":70,"maxNum":-1,"value":"男"}],"id":12,)"
         R"("ifDel":)" +
         std::to_string(ifDel) + R"(,"isOpen":1,"isRequired":0,"sort":)" + std::to_string(sort) +
         R"(,"type":2})";
}
inline std::string note13(int sort) {
  return R"({"activityId":45480,"content":"","fieldName":"备注","fmFieldNumList":[],"id":13,)"
         R"("ifDel":2,"isOpen":1,"isRequired":1,"sort":)" +
         std::to_string(sort) + R"(,"type":9})";
}
inline std::string updateBody(const std::string& fields) {
  return R"({"id":45480,"signList":[{"signField":[)" + fields + R"(],"signListName":"报名信息"}]})";
}

}  // namespace brivon::testing::forms
