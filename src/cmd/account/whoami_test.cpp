// whoami in-process: the profile as shown, with the login's headers.
#include "cmd/account/whoami.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using WhoamiCommand = CommandFixture;

TEST_F(WhoamiCommand, ShowsTheProfile) {
  login("tok-1");
  transport.on("GET /cli/user/info", 200,
               R"({"status":1,"msg":"ok","data":{"id":7,"nickname":"阿花","profilePhoto":"p",)"
               R"("phone":"13800000000","openId":"o-1","userKey":"u"}})");
  Status s = run({"whoami"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(), "\n  昵称: 阿花\n  用户ID: 7\n  手机号: 13800000000\n  OpenID: o-1\n\n");
  auto reqs = transport.to("GET /cli/user/info");
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(client::headerOf(reqs[0], "Access-Token"), "tok-1");
  EXPECT_EQ(client::headerOf(reqs[0], "Appid"), "wxapp");  // the fixture's --appid
}

}  // namespace
}  // namespace brivon::cmd
