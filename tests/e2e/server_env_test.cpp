// BRIVON_SERVER as the default of --server, and the flag winning over it.
#include <gtest/gtest.h>

#include "support/e2e/harness.h"
#include "support/fake_service.h"

namespace brivon::e2e {
namespace {

TEST(ServerEnvironment, TheVariableIsTheDefaultAndTheFlagWins) {
  testing::FakeService svc;
  svc.ok("GET /cli/user/info", R"({"id":7,"nickname":"小红"})");
  FreshHome box;
  box.loginServer = svc.url();
  box.login();

  box.env.push_back("BRIVON_SERVER=" + svc.url());
  RunResult r = box.run({"whoami"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  昵称: 小红\n"), std::string::npos) << r.out;
  EXPECT_EQ(svc.to("GET /cli/user/info").size(), 1u);
  // The help shows the default in force.
  r = box.run({"--help"});
  EXPECT_NE(r.out.find("(default \"" + svc.url() + "\")"), std::string::npos) << r.out;

  // A dead address in the variable does not matter once --server is given.
  box.env.back() = "BRIVON_SERVER=http://127.0.0.1:1";
  r = box.run({"--server", svc.url(), "whoami"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(svc.to("GET /cli/user/info").size(), 2u);

  // An empty variable leaves the built-in default.
  box.env.back() = "BRIVON_SERVER=";
  r = box.run({"--help"});
  EXPECT_NE(r.out.find("(default \"https://api.brivon.cn\")"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace brivon::e2e
