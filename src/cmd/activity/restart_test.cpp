// restart's record as the user meets it in help, and its argument rule.
#include "cmd/activity/restart.h"

#include "cmd/shared/test_fixture.h"

namespace brivon::cmd {
namespace {

using RestartCommand = CommandFixture;

TEST_F(RestartCommand, ShowsItsRecordInHelp) {
  expectHelp("restart",
             "重启一个已结束的活动，可指定新的时间范围。\n\n示例:\n  brivon restart 45480\n"
             "  brivon restart 45480 -b \"2026-06-01 00:00:00\" -e \"2026-06-30 23:59:59\"",
             "restart [activityId]",
             {{"-b, --begin string", "新的开始时间"},
              {"-e, --end string", "新的结束时间"},
              {"    --confirm", "跳过确认提示"}});
}

TEST_F(RestartCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"restart"}, "accepts 1 arg(s), received 0");
}

}  // namespace
}  // namespace brivon::cmd
