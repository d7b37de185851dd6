// sign-del's argument rule, checked before the handler.
#include "cmd/signup/sign_del.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using SignDelCommand = CommandFixture;

TEST_F(SignDelCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"sign-del", "45480"}, "accepts 2 arg(s), received 1");
}

}  // namespace
}  // namespace brivon::cmd
