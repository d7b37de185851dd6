// list's record as the user meets it in help, and its argument rule.
#include "cmd/activity/list.h"

#include "cmd/shared/test_fixture.h"

namespace brivon::cmd {
namespace {

using ListCommand = CommandFixture;

TEST_F(ListCommand, ShowsItsRecordInHelp) {
  expectHelp("list",
             "查看活动列表，默认查看我创建的活动。\n\n示例:\n  brivon list\n  brivon list -t 2\n"
             "  brivon list -p 2 -s 20\n  brivon list --status 1",
             "list",
             {{"-p, --page int", "页码 (default 1)"},
              {"-s, --size int", "每页条数 (default 10)"},
              {"-t, --type int", "列表类型: 1=我创建的, 2=我参加的 (default 1)"},
              {"    --status int", "活动状态: 0=全部, 1=未开始, 2=已结束, 3=进行中"}});
}

}  // namespace
}  // namespace brivon::cmd
