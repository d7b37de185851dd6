// stop in-process: the line it parses, then its runs against an activity in
// each state (the confirmation, the body, what it shows).
#include "cmd/activity/stop.h"

#include <optional>

#include "support/state_command_fixture.h"

namespace brivon::cmd {
namespace {

using testing::detailWithStatus;
using testing::kStateHeader;

using StopCommand = StateCommandFixture;

constexpr const char* kStopRoute = "POST /activity/earlyTermination";

TEST_F(StopCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"stop"}, "accepts 1 arg(s), received 0");
}

TEST_F(StopCommand, ParsesTheLine) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    StopOptions options;
  } cases[] = {
      {.name = "ID alone", .args = {"stop", "45480"}, .options = {.activityID = "45480"}},
      {.name = "confirmed",
       .args = {"stop", "--confirm", "45480"},
       .options = {.activityID = "45480", .confirm = true}},
      {.name = "for a script",
       .args = {"stop", "abc", "--json", "--confirm"},
       .options = {.activityID = "abc", .confirm = true, .json = true}},
  };
  expectParses<StopOptions>(stopCommand, cases);
}

TEST_F(StopCommand, ShowsDecidesAndSends) {
  const StateRun cases[] = {
      {.name = "ended",
       .args = {"stop", "45480"},
       .detail = detailWithStatus("2"),
       .out = kStateHeader + "已结束\n  活动已经结束了，无需操作。\n\n"},
      {.name = "not started: asks and sends",
       .args = {"stop", "45480"},
       .input = "\n",
       .out = kStateHeader +
              "未开始\n    确认提前结束该活动 [Y/n]: \n  活动已提前结束! (ID: 45480)\n"
              "  响应: {\"done\":true}\n\n",
       .body = R"({"id":45480,"is_it_over":2,"userId":7})"},
      {.name = "--confirm skips the question",
       .args = {"stop", "45480", "--confirm"},
       .detail = detailWithStatus("1"),
       .out = kStateHeader + "进行中\n\n  活动已提前结束! (ID: 45480)\n  响应: {\"done\":true}\n\n",
       .body = R"({"id":45480,"is_it_over":2,"userId":7})"},
      {.name = "an unknown state is named",
       .args = {"stop", "--confirm", "45480"},
       .detail = detailWithStatus("5"),
       .out = kStateHeader + "状态5\n\n  活动已提前结束! (ID: 45480)\n  响应: {\"done\":true}\n\n",
       .body = R"({"id":45480,"is_it_over":2,"userId":7})"},
      // Declined: no call.
      {.name = "n", .args = {"stop", "45480"}, .input = "n\n", .outEnds = "[Y/n]:   已取消。\n"},
      {.name = "no", .args = {"stop", "45480"}, .input = "no\n", .outEnds = "[Y/n]:   已取消。\n"},
      {.name = "N", .args = {"stop", "45480"}, .input = "N\n", .outEnds = "[Y/n]:   已取消。\n"},
      {.name = "a non-numeric ID goes on as 0",
       .args = {"stop", "abc", "--confirm"},
       .detail = detailWithStatus("1"),
       .answer = "null",
       .outHas = "(ID: 0)",
       .detailBody = R"({"activityId":0})",
       .body = R"({"id":0,"is_it_over":2,"userId":7})"},
      // fmStatus as a number spoils the record; name and userId still arrive.
      {.name = "an undecodable detail goes on with what decoded",
       .args = {"stop", "45480", "--confirm"},
       .detail = R"({"activityDetail":{"name":"半坏","fmStatus":2,"userId":9}})",
       .answer = "1",
       .out = "\n  活动: 半坏 (ID: 45480)\n  当前状态: 状态\n\n  活动已提前结束! (ID: 45480)\n"
              "  响应: 1\n\n",
       .body = R"({"id":45480,"is_it_over":2,"userId":9})"},
  };
  for (const StateRun& c : cases) check(c, kStopRoute);
}

}  // namespace
}  // namespace brivon::cmd
