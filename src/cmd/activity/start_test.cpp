// start in-process: the line it parses, then its runs against an activity
// in each state (the confirmation, the body, what it shows).
#include "cmd/activity/start.h"

#include <optional>

#include "support/state_command_fixture.h"

namespace brivon::cmd {
namespace {

using testing::detailWithStatus;
using testing::kStateHeader;

using StartCommand = StateCommandFixture;

constexpr const char* kStartRoute = "POST /activity/startImmediately";

TEST_F(StartCommand, ParsesTheLine) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    StartOptions options;
  } cases[] = {
      {.name = "ID alone", .args = {"start", "45480"}, .options = {.activityID = "45480"}},
      {.name = "confirmed for a script",
       .args = {"start", "--json", "45480", "--confirm"},
       .options = {.activityID = "45480", .confirm = true, .json = true}},
  };
  expectParses<StartOptions>(startCommand, cases);
}

TEST_F(StartCommand, ShowsDecidesAndSends) {
  const StateRun cases[] = {
      {.name = "running",
       .args = {"start", "45480"},
       .detail = detailWithStatus("1"),
       .out = kStateHeader + "进行中\n  活动已经在进行中，无需操作。\n"},
      {.name = "ended",
       .args = {"start", "45480"},
       .detail = detailWithStatus("2"),
       .out = kStateHeader + "已结束\n  活动已结束，请使用 brivon restart 重新开启。\n"},
      {.name = "not started",
       .args = {"start", "45480"},
       .input = "y\n",
       .out = kStateHeader +
              "未开始\n    确认立即开始该活动 [Y/n]: \n  活动已立即开始! (ID: 45480)\n"
              "  响应: {\"done\":true}\n\n",
       .body = R"({"id":45480})"},
      {.name = "an unknown state is blank",
       .args = {"start", "45480", "--confirm"},
       .detail = detailWithStatus("5"),
       .out = kStateHeader + "\n\n  活动已立即开始! (ID: 45480)\n  响应: {\"done\":true}\n\n",
       .body = R"({"id":45480})"},
      {.name = "declined with a Windows line end",
       .args = {"start", "45480"},
       .input = " No \r\n",
       .outEnds = "[Y/n]:   已取消。\n"},
  };
  for (const StateRun& c : cases) check(c, kStartRoute);
}

}  // namespace
}  // namespace brivon::cmd
