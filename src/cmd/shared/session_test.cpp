#include "cmd/shared/session.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

// The stored login against the server of the run, through whoami's
// preamble: the token goes out only to the origin the login was made at.
TEST_F(CommandFixture, StoredTokenGoesOnlyToItsOwnOrigin) {
  struct Case {
    const char* name;
    std::string stored;  // server_url
    std::string server;  // --server of the run
    bool sent;
  } cases[] = {
      {"same address", kServer, kServer, true},
      {"slash, case and default port", "HTTPS://Svc.Test:443/", kServer, true},
      {"another path", "https://svc.test/v1", kServer, true},
      {"no server_url is the built-in service's", "", kDefaultServer, true},
      {"no server_url elsewhere", "", kServer, false},
      {"another host", "https://other.test", kServer, false},
      {"another port", "https://svc.test:8443", kServer, false},
      {"another scheme", "http://svc.test", kServer, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config::Config cfg;
    cfg.Token = "tok";
    cfg.ServerURL = c.stored;
    ASSERT_TRUE(store().save(cfg).ok());
    transport.requests.clear();
    transport.on("GET /cli/user/info", 200, R"({"status":1,"data":{"id":1}})");
    Status s = run({"--server", c.server, "whoami"});
    if (c.sent) {
      ASSERT_TRUE(s.ok()) << s.message();
      ASSERT_EQ(transport.requests.size(), 1u);
      EXPECT_EQ(transport.requests[0].url.rfind(c.server, 0), 0u) << transport.requests[0].url;
    } else {
      ASSERT_FALSE(s.ok());
      EXPECT_EQ(s.message(), "当前登录属于 " + (c.stored.empty() ? kDefaultServer : c.stored) +
                                 "，不能发送到 " + c.server + "，请先对该服务执行 brivon login");
      EXPECT_TRUE(transport.requests.empty());
    }
  }
}

TEST_F(CommandFixture, NotLoggedInComesBeforeTheOrigin) {
  Status s = run({"whoami"});
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "未登录，请先执行 brivon login");
}

}  // namespace
}  // namespace brivon::cmd
