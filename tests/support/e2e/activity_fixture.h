// Shared set-up for the activity command tests: the service fixture with a
// fresh home logged in by default.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "support/default_create_body.h"
#include "support/e2e/service_fixture.h"

namespace brivon::e2e {

// The request of `create -n 周末聚餐 -b 2026-05-27 -e 2026-06-01`.
using testing::kDefaultCreateBody;

using testing::withMembers;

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
