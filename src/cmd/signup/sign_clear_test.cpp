// sign-clear's record as the user meets it in help, and its argument rule.
#include "cmd/signup/sign_clear.h"

#include "cmd/shared/test_fixture.h"

namespace brivon::cmd {
namespace {

using SignClearCommand = CommandFixture;

TEST_F(SignClearCommand, ShowsItsRecordInHelp) {
  expectHelp("sign-clear",
             "清空某个活动的所有报名记录。\n\n⚠️ "
             "此操作不可恢复，请谨慎使用！\n\n示例:\n"
             "  brivon sign-clear 45480\n  brivon sign-clear 45480 --confirm",
             "sign-clear [activityId]", {{"    --confirm", "跳过确认提示"}});
}

TEST_F(SignClearCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"sign-clear"}, "accepts 1 arg(s), received 0");
}

}  // namespace
}  // namespace brivon::cmd
