// The request body of a plain creation, spelled once for every test that
// compares one: what `create -n 周末聚餐 -b 2026-05-27 -e 2026-06-01` sends,
// and what `new` sends for the same answers.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace brivon::testing {

// The body that creates 周末聚餐 from 2026-05-27 00:00:00 until `endTime`
// with every other member at its default: compact, keys in byte order.
inline std::string defaultCreateBody(const std::string& endTime = "2026-06-01 23:59:59") {
  return R"({"activityBigType":1,"activityMode":1,"activityType":106,"adminIfDel":2,)"
         R"("beginTime":"2026-05-27 00:00:00","commentStatus":2,"confirmWord":"立即报名",)"
         R"("copyStatus":1,"createSource":4,"endTime":")" +
         endTime +
         R"(","giftStatus":2,)"
         R"("goods":[],"isAiCreated":2,"isTemplate":2,"is_it_over":1,"modular":[],)"
         R"("multipleActivitiesStatus":1,"name":"周末聚餐","paymentSwitch":0,"projectVos":[],)"
         R"("rebateSwitch":0,"removeSignStatus":4,"shareStatus":1,"signInfoStatus":1,)"
         R"("signStatus":1,"updateSignInfo":1,"userIfDel":2,"verificationSwitch":1})";
}

// The request of `create -n 周末聚餐 -b 2026-05-27 -e 2026-06-01`.
inline const std::string kDefaultCreateBody = defaultCreateBody();

// `body` with `members` added or replaced, written back compact in key
// order (fine for texts without "<", ">" or "&" and for whole numbers).
inline std::string withMembers(const std::string& body, const nlohmann::json& members) {
  nlohmann::json v = nlohmann::json::parse(body);
  for (const auto& [key, value] : members.items()) v[key] = value;
  return v.dump();
}

}  // namespace brivon::testing
