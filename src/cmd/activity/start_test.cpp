// start's argument rule, checked before the handler.
#include "cmd/activity/start.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using StartCommand = CommandFixture;

TEST_F(StartCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"start", "1", "2"}, "accepts 1 arg(s), received 2");
}

}  // namespace
}  // namespace brivon::cmd
