// stop's record as the user meets it in help, and its argument rule.
#include "cmd/activity/stop.h"

#include "cmd/shared/test_fixture.h"

namespace brivon::cmd {
namespace {

using StopCommand = CommandFixture;

TEST_F(StopCommand, ShowsItsRecordInHelp) {
  expectHelp("stop",
             "提前结束一个正在进行中的活动。\n\n示例:\n  brivon stop 45480\n  brivon stop "
             "45480 --confirm",
             "stop [activityId]", {{"    --confirm", "跳过确认提示"}});
}

TEST_F(StopCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"stop"}, "accepts 1 arg(s), received 0");
}

}  // namespace
}  // namespace brivon::cmd
