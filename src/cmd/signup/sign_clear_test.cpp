// sign-clear's argument rule, checked before the handler.
#include "cmd/signup/sign_clear.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using SignClearCommand = CommandFixture;

TEST_F(SignClearCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"sign-clear"}, "accepts 1 arg(s), received 0");
}

}  // namespace
}  // namespace brivon::cmd
