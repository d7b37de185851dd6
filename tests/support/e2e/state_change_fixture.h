// The fixture of the state commands' end-to-end tests (stop, start,
// restart): a logged-in home, an activity in a chosen state, and the check
// of a refusal as the binary reports it (exit status 1, the report on
// standard error). Their runs are tested in-process
// (support/state_command_fixture.h).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/activity_states.h"
#include "support/e2e/service_fixture.h"

namespace brivon::e2e {

using testing::detailWithStatus;

class StateChangeTest : public ServiceTest {
 protected:
  StateChangeTest() { box.login(); }
  // Every request other than the detail fetch.
  std::vector<testing::RecordedRequest> stateCalls() const {
    std::vector<testing::RecordedRequest> calls;
    for (const auto& r : svc.requests()) {
      if (r.method + " " + r.target != kDetailRoute) calls.push_back(r);
    }
    return calls;
  }
};

// A refused state call or detail fetch.
struct FailureCase {
  const char* name;
  std::string command;
  std::string route;  // refused; empty: the detail fetch is refused
  std::string message;
};

inline void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class StateFailureTest : public StateChangeTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void check(const FailureCase& c) {
    if (c.route.empty()) {
      svc.refuse(kDetailRoute, "活动不存在");
    } else {
      svc.ok(kDetailRoute, detailWithStatus("3"));
      svc.refuse(c.route, "无权操作");
    }
    RunResult r = brivon({c.command, "45480", "--confirm"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Error: " + c.message + "\n", 0), 0u) << r.err;
    EXPECT_TRUE(r.err.ends_with("\n\n" + c.message + "\n")) << r.err;
    if (c.route.empty()) {
      EXPECT_EQ(r.out, "");
    }
  }
};

}  // namespace brivon::e2e
