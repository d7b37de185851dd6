// Shared set-up for the tests that run brivon against the fake service: the
// service, a fresh home, and a runner that points brivon at the service.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/e2e/harness.h"
#include "support/fake_service.h"

namespace brivon::e2e {

// Creating and updating an activity go to the same endpoint.
inline constexpr const char* kCreateRoute = "POST /activity/updateActivity";
inline constexpr const char* kFormRoute = "POST /activity/updateActivitySignList";
inline constexpr const char* kDetailRoute = "POST /activity/activityDetail";
inline constexpr const char* kCodeRoute = "POST /activity/getActivityCode";

class ServiceTest : public ::testing::Test {
 protected:
  // A login that box.login() stores belongs to this service.
  ServiceTest() { box.loginServer = svc.url(); }

  // Runs brivon with `args` against the service, feeding `input` on stdin.
  RunResult brivon(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"--server", svc.url(), "--appid", "wxtestappid0000001"});
    return box.run(args, input);
  }

  testing::FakeService svc;
  FreshHome box;
};

}  // namespace brivon::e2e
