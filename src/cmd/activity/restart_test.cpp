// restart's argument rule, checked before the handler.
#include "cmd/activity/restart.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using RestartCommand = CommandFixture;

TEST_F(RestartCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"restart"}, "accepts 1 arg(s), received 0");
}

}  // namespace
}  // namespace brivon::cmd
