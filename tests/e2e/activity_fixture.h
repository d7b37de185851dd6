// Shared set-up for the activity command tests: the service fixture with a
// sandbox logged in by default.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "service_fixture.h"

namespace brivon::e2e {

// The request of `create -n 周末聚餐 -b 2026-05-27 -e 2026-06-01`, compact,
// keys in byte order.
inline const std::string kDefaultCreateBody =
    R"({"activityBigType":1,"activityMode":1,"activityType":106,"adminIfDel":2,)"
    R"("beginTime":"2026-05-27 00:00:00","commentStatus":2,"confirmWord":"立即报名",)"
    R"("copyStatus":1,"createSource":4,"endTime":"2026-06-01 23:59:59","giftStatus":2,)"
    R"("goods":[],"isAiCreated":2,"isTemplate":2,"is_it_over":1,"modular":[],)"
    R"("multipleActivitiesStatus":1,"name":"周末聚餐","paymentSwitch":0,"projectVos":[],)"
    R"("rebateSwitch":0,"removeSignStatus":4,"shareStatus":1,"signInfoStatus":1,)"
    R"("signStatus":1,"updateSignInfo":1,"userIfDel":2,"verificationSwitch":1})";

// `body` with `members` added or replaced, written back compact in key
// order (fine for texts without "<", ">" or "&" and for whole numbers).
inline std::string withMembers(const std::string& body, const nlohmann::json& members) {
  nlohmann::json v = nlohmann::json::parse(body);
  for (const auto& [key, value] : members.items()) v[key] = value;
  return v.dump();
}

class ActivityTest : public ServiceTest {
 protected:
  ActivityTest() {
    box.login("tok-a");
    // The poster is not what most tests look at: no font keeps it quick.
    box.env.push_back("BRIVON_IMAGE_HOST=" + svc.url() + "/img/");
    box.env.push_back("BRIVON_FONT_FILES=");
  }

  // A created activity 45480 with key "key-1" whose code the service
  // refuses, so the sharing step ends with one warning.
  void scriptCreation() {
    svc.ok(kCreateRoute, "45480");
    svc.ok(kFormRoute, "true");
    svc.ok(kDetailRoute, R"({"activityDetail":{"id":45480,"activityKey":"key-1"},"signList":[]})");
    svc.refuse(kCodeRoute, "无码");
  }

  // The one request made to `route`, or a failure.
  testing::RecordedRequest only(const std::string& route) {
    auto reqs = svc.to(route);
    EXPECT_EQ(reqs.size(), 1u) << route;
    return reqs.empty() ? testing::RecordedRequest{} : reqs[0];
  }

  std::string lastCreate() const { return box.readFile(box.configDir() / "last_create.json"); }
};

}  // namespace brivon::e2e
