// The fixture of the state commands' end-to-end tests (stop, start,
// restart): an activity in a chosen state, and the checks each command's
// cases run through.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {

inline std::string detailWithStatus(const std::string& fmStatus) {
  return R"({"activityDetail":{"id":45480,"name":"周末聚餐","fmStatus":")" + fmStatus +
         R"(","userId":7,"beginTime":"2026-05-27 00:00:00","endTime":"2026-06-01 23:59:59"},"signList":[]})";
}

inline const std::string kHeader = "\n  活动: 周末聚餐 (ID: 45480)\n  当前状态: ";
inline const std::string kOldTimes = "  原时间: 2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n";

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

// One state rule: shows the activity, decides, and sends (or not).
struct StateCase {
  const char* name;
  std::vector<std::string> args;
  std::string fmStatus;
  std::string input;
  std::string out;
  std::string route;  // empty: no state call expected
  std::string body;
};

inline void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class StateRuleTest : public StateChangeTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  void check(const StateCase& c) {
    svc.ok(kDetailRoute, detailWithStatus(c.fmStatus));
    for (const char* route : {"POST /activity/earlyTermination", "POST /activity/startImmediately",
                              "POST /activity/restartActivity"}) {
      svc.ok(route, R"({"done":true})");
    }
    RunResult r = brivon(c.args, c.input);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    auto detail = svc.to(kDetailRoute);
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0].body, R"({"activityId":45480})");
    auto calls = stateCalls();
    if (c.route.empty()) {
      EXPECT_TRUE(calls.empty());
      return;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method + " " + calls[0].target, c.route);
    EXPECT_EQ(calls[0].body, c.body);
  }
};

// A "no" answer to the question.
struct DeclineCase {
  const char* name;
  std::string command;
  std::string answer;
};

inline void PrintTo(const DeclineCase& c, std::ostream* os) { *os << c.name; }

class DeclineTest : public StateChangeTest, public ::testing::WithParamInterface<DeclineCase> {
 protected:
  void check(const DeclineCase& c) {
    svc.ok(kDetailRoute, detailWithStatus("3"));
    RunResult r = brivon({c.command, "45480"}, c.answer);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.ends_with("[Y/n]:   已取消。\n")) << r.out;
    EXPECT_TRUE(stateCalls().empty());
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
