// stop's argument rule, checked before the handler.
#include "cmd/activity/stop.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using StopCommand = CommandFixture;

TEST_F(StopCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"stop"}, "accepts 1 arg(s), received 0");
}

}  // namespace
}  // namespace brivon::cmd
