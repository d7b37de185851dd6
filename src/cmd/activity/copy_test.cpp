// copy's argument rule, checked before the handler.
#include "cmd/activity/copy.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using CopyCommand = CommandFixture;

TEST_F(CopyCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"copy", "1", "2"}, "accepts 1 arg(s), received 2");
}

}  // namespace
}  // namespace brivon::cmd
