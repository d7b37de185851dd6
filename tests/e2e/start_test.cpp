// start through the real binary: a refusal's exit status and report on
// standard error (its runs are in src/cmd/activity/start_test.cpp).
#include "support/e2e/state_change_fixture.h"

namespace brivon::e2e {
namespace {

using StartFailureTest = StateFailureTest;

TEST_P(StartFailureTest, ReportsTheWrappedRefusal) { check(GetParam()); }

// The prefix of the message tells which step was refused. StartDetail leaves the route empty and
// expects the detail fetch's message instead of the start call's.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StartFailureTest,
    ::testing::Values(FailureCase{"Start", "start", "POST /activity/startImmediately",
                                  "立即开始活动失败: 无权操作"},
                      FailureCase{"StartDetail", "start", "", "获取活动详情失败: 活动不存在"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivon::e2e
