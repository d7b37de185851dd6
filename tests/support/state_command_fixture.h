// The in-process fixture of the state commands (stop, start, restart): a
// login, an activity in a chosen state (support/activity_states.h), and
// the run table's check: what the command shows, and the one state call it
// sends or not.
#pragma once

#include <string>
#include <vector>

#include "support/activity_states.h"
#include "support/command_fixture.h"

namespace brivon::cmd {

// One run of a state command against the activity.
struct StateRun {
  const char* name;
  std::vector<std::string> args;
  std::string detail = testing::detailWithStatus("3");  // the detail's data
  std::string input{};
  std::string answer = R"({"done":true})";  // the state call's data
  // What stdout must be, hold, or end with; empty: not checked.
  std::string out{};
  std::string outHas{};
  std::string outEnds{};
  std::string detailBody = R"({"activityId":45480})";
  std::string body{};  // the state call's body; empty: no state call
};

class StateCommandFixture : public CommandFixture {
 protected:
  static constexpr const char* kDetailRoute = "POST /activity/activityDetail";

  StateCommandFixture() { login(); }

  // Runs `c` with `route` as the command's state call.
  void check(const StateRun& c, const std::string& route) {
    SCOPED_TRACE(c.name);
    transport.reset();
    transport.on(kDetailRoute, 200, R"({"status":1,"msg":"ok","data":)" + c.detail + "}");
    transport.on(route, 200, R"({"status":1,"msg":"ok","data":)" + c.answer + "}");
    Status s = run(c.args, c.input);
    ASSERT_TRUE(s.ok()) << s.message();
    if (!c.out.empty()) {
      EXPECT_EQ(out(), c.out);
    }
    if (!c.outHas.empty()) {
      EXPECT_NE(out().find(c.outHas), std::string::npos) << out();
    }
    if (!c.outEnds.empty()) {
      EXPECT_TRUE(out().ends_with(c.outEnds)) << out();
    }
    const auto detail = transport.to(kDetailRoute);
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0].body, c.detailBody);
    // Every request but the detail fetch is the state call.
    ASSERT_EQ(transport.requests.size(), c.body.empty() ? 1u : 2u);
    if (c.body.empty()) return;
    const auto sent = transport.to(route);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, c.body);
  }
};

}  // namespace brivon::cmd
