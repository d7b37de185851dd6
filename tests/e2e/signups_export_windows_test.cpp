// signups -o on Windows: the device names the system keeps in every folder.
#include "support/e2e/signup_fixture.h"

namespace brivon::e2e {
namespace {

using ExportTest = SignupTest;

// Windows opens a reserved name as a device wherever it stands.
TEST_F(ExportTest, RefusesADeviceNameBeforeAnyRequest) {
  RunResult r = brivon({"signups", "45480", "--all", "--format", "csv", "-o", "NUL"});
  expectFailure(r, "拒绝写入: NUL 不是普通文件");
  EXPECT_TRUE(svc.requests().empty());
}

}  // namespace
}  // namespace brivon::e2e
