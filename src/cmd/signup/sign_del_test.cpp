// sign-del's record as the user meets it in help, and its argument rule.
#include "cmd/signup/sign_del.h"

#include "cmd/shared/test_fixture.h"

namespace brivon::cmd {
namespace {

using SignDelCommand = CommandFixture;

TEST_F(SignDelCommand, ShowsItsRecordInHelp) {
  expectHelp("sign-del",
             "删除某个活动的一条报名记录。\n\n先用 brivon signups <activityId> "
             "查看报名列表获取订单ID，再删除。\n\n示例:\n  brivon sign-del 45480 123456\n"
             "  brivon sign-del 45480 123456 --confirm",
             "sign-del [activityId] [orderId]", {{"    --confirm", "跳过确认提示"}});
}

TEST_F(SignDelCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"sign-del", "45480"}, "accepts 2 arg(s), received 1");
}

}  // namespace
}  // namespace brivon::cmd
