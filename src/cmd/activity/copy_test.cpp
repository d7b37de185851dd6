// copy's record as the user meets it in help, and its argument rule.
#include "cmd/activity/copy.h"

#include "cmd/shared/test_fixture.h"

namespace brivon::cmd {
namespace {

using CopyCommand = CommandFixture;

TEST_F(CopyCommand, ShowsItsRecordInHelp) {
  expectHelp("copy",
             "从已有活动复制配置，创建一个新的活动。\n\n示例:\n  brivon copy 45480\n"
             "  brivon copy 45480 -n \"周末聚餐第二期\"",
             "copy [activityId]",
             {{"-n, --name string", "新活动名称（默认使用源活动名称）"},
              {"    --with-signlist", "复制填表项（默认开启） (default true)"},
              {"    --with-clockin", "复制打卡配置（默认开启，仅打卡活动） (default true)"}});
}

TEST_F(CopyCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"copy", "1", "2"}, "accepts 1 arg(s), received 2");
}

}  // namespace
}  // namespace brivon::cmd
