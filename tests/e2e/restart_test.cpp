// restart through the real binary: a refusal's exit status and report on
// standard error (its runs are in src/cmd/activity/restart_test.cpp).
#include "support/e2e/state_change_fixture.h"

namespace brivon::e2e {
namespace {

using RestartFailureTest = StateFailureTest;

TEST_P(RestartFailureTest, ReportsTheWrappedRefusal) { check(GetParam()); }

// The two prefixes tell which call was refused: restart reads the activity's detail before it
// posts, so a failure there reports the detail message and not the restart one.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RestartFailureTest,
    ::testing::Values(FailureCase{"Restart", "restart", "POST /activity/restartActivity",
                                  "重启活动失败: 无权操作"},
                      FailureCase{"RestartDetail", "restart", "", "获取活动详情失败: 活动不存在"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivon::e2e
