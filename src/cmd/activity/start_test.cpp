// start's record as the user meets it in help, and its argument rule.
#include "cmd/activity/start.h"

#include "cmd/shared/test_fixture.h"

namespace brivon::cmd {
namespace {

using StartCommand = CommandFixture;

TEST_F(StartCommand, ShowsItsRecordInHelp) {
  expectHelp("start",
             "将一个未开始的活动立即改为进行中状态。\n\n示例:\n  brivon start 45480\n"
             "  brivon start 45480 --confirm",
             "start [activityId]", {{"    --confirm", "跳过确认提示"}});
}

TEST_F(StartCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"start", "1", "2"}, "accepts 1 arg(s), received 2");
}

}  // namespace
}  // namespace brivon::cmd
