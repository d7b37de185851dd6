#include "cmd/shared/session.h"

#include <fstream>
#include <optional>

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

// BRIVON_TOKEN against the stored login, through whoami's preamble. The
// environment token belongs to BRIVON_SERVER's origin (or the built-in
// server's); a stored login to the server it was made at.
class TokenPrecedence : public CommandFixture {
 protected:
  static constexpr const char* kOther = "https://other.test";

  enum class Stored { Own, None, Other, Unreadable };
  // How the run names its server.
  enum class Server {
    Flag,           // --server https://svc.test, BRIVON_SERVER unset
    Variable,       // BRIVON_SERVER=https://svc.test, no --server
    FlagElsewhere,  // BRIVON_SERVER=https://svc.test, --server https://other.test
    Neither,        // the built-in server
  };

  void storeLogin(Stored stored) {
    std::filesystem::remove_all(dir() / ".brivon");
    config::Config cfg;
    cfg.Token = "stored-tok";
    switch (stored) {
      case Stored::Own:
        cfg.ServerURL = kServer;
        break;
      case Stored::Other:
        cfg.ServerURL = kOther;
        break;
      case Stored::None:
        return;
      case Stored::Unreadable:
        std::filesystem::create_directories(dir() / ".brivon");
        std::ofstream(dir() / ".brivon" / "config.json") << "{not json";
        return;
    }
    ASSERT_TRUE(CommandFixture::store().save(cfg).ok());
  }

  // Runs whoami with BRIVON_TOKEN as given (nullopt: unset) against `server`.
  Status whoami(const std::optional<std::string>& token, Server server) {
    environment.clear();
    if (token) environment["BRIVON_TOKEN"] = *token;
    if (server != Server::Flag && server != Server::Neither) environment["BRIVON_SERVER"] = kServer;
    serverFlag = server == Server::Flag;
    transport.requests.clear();
    transport.on("GET /cli/user/info", 200, R"({"status":1,"data":{"id":7,"nickname":"小明"}})");
    std::vector<std::string> args{"whoami"};
    if (server == Server::FlagElsewhere) args = {"--server", kOther, "whoami"};
    return run(args);
  }

  // Succeeded, with one request to `server` carrying `token`.
  void expectSent(const Status& s, const std::string& server, const std::string& token) {
    ASSERT_TRUE(s.ok()) << s.message();
    ASSERT_EQ(transport.requests.size(), 1u);
    EXPECT_EQ(transport.requests[0].url, server + "/cli/user/info");
    EXPECT_EQ(header(transport.requests[0], "Access-Token"), token);
    EXPECT_NE(out().find("  昵称: 小明\n"), std::string::npos) << out();
  }

  void expectRefused(const Status& s, const std::string& message) {
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), message);
    EXPECT_TRUE(transport.requests.empty());
  }

  static std::string header(const client::HttpRequest& r, const std::string& name) {
    for (const auto& [n, v] : r.headers) {
      if (n == name) return v;
    }
    return "<none>";
  }
};

std::string storedElsewhere(const std::string& stored, const std::string& server) {
  return "当前登录属于 " + stored + "，不能发送到 " + server + "，请先对该服务执行 brivon login";
}

std::string tokenElsewhere(const std::string& owner, const std::string& server) {
  return "BRIVON_TOKEN 属于 " + owner + "，不能发送到 " + server + "；请把 BRIVON_SERVER 设为要访问的服务";
}

// Unset or empty, BRIVON_TOKEN changes nothing: the stored login decides.
TEST_F(TokenPrecedence, WithoutTheVariableTheStoredLoginDecides) {
  const std::string kDefault = kDefaultServer;
  struct Case {
    Stored stored;
    Server server;
    std::string refusal;  // empty: "stored-tok" goes to `to`
    std::string to;
  } cases[] = {
      {Stored::Own, Server::Flag, "", kServer},
      {Stored::Own, Server::Variable, "", kServer},
      {Stored::Own, Server::FlagElsewhere, storedElsewhere(kServer, kOther), ""},
      {Stored::Own, Server::Neither, storedElsewhere(kServer, kDefault), ""},
      {Stored::None, Server::Flag, "未登录，请先执行 brivon login", ""},
      {Stored::None, Server::Variable, "未登录，请先执行 brivon login", ""},
      {Stored::None, Server::FlagElsewhere, "未登录，请先执行 brivon login", ""},
      {Stored::None, Server::Neither, "未登录，请先执行 brivon login", ""},
      {Stored::Other, Server::Flag, storedElsewhere(kOther, kServer), ""},
      {Stored::Other, Server::Variable, storedElsewhere(kOther, kServer), ""},
      {Stored::Other, Server::FlagElsewhere, "", kOther},
      {Stored::Other, Server::Neither, storedElsewhere(kOther, kDefault), ""},
  };
  for (const std::optional<std::string>& token : {std::optional<std::string>(), std::optional<std::string>("")}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "BRIVON_TOKEN " << (token ? "empty" : "unset") << ", stored "
                                      << static_cast<int>(c.stored) << ", server "
                                      << static_cast<int>(c.server));
      storeLogin(c.stored);
      Status s = whoami(token, c.server);
      if (c.refusal.empty()) {
        expectSent(s, c.to, "stored-tok");
      } else {
        expectRefused(s, c.refusal);
      }
    }
  }
}

// Set, BRIVON_TOKEN is the login whatever is stored (an unreadable
// config.json included, which shows it is not even read), and it goes only
// to its own origin.
TEST_F(TokenPrecedence, TheVariableWinsAndStaysWithItsServer) {
  const std::string kDefault = kDefaultServer;
  struct Case {
    Server server;
    std::string refusal;  // empty: "env-tok" goes to `to`
    std::string to;
  } cases[] = {
      {Server::Flag, tokenElsewhere(kDefault, kServer), ""},
      {Server::Variable, "", kServer},
      {Server::FlagElsewhere, tokenElsewhere(kServer, kOther), ""},
      {Server::Neither, "", kDefault},
  };
  for (Stored stored : {Stored::Own, Stored::None, Stored::Other, Stored::Unreadable}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "stored " << static_cast<int>(stored) << ", server "
                                      << static_cast<int>(c.server));
      storeLogin(stored);
      Status s = whoami("env-tok", c.server);
      if (c.refusal.empty()) {
        expectSent(s, c.to, "env-tok");
      } else {
        expectRefused(s, c.refusal);
      }
      EXPECT_EQ(err().find("env-tok"), std::string::npos) << err();
    }
  }
}

// The same origin spelt another way takes the token; a command line's
// --server naming BRIVON_SERVER's own origin is no conflict.
TEST_F(TokenPrecedence, TheSameOriginWrittenAnotherWayTakesTheToken) {
  environment = {{"BRIVON_TOKEN", "env-tok"}, {"BRIVON_SERVER", "HTTPS://Svc.Test:443/"}};
  transport.on("GET /cli/user/info", 200, R"({"status":1,"data":{"id":7}})");
  ASSERT_TRUE(run({"whoami"}).ok());
  ASSERT_EQ(transport.requests.size(), 1u);
  EXPECT_EQ(header(transport.requests[0], "Access-Token"), "env-tok");
}

TEST_F(TokenPrecedence, AVariableWithControlCharactersIsRefusedUnsent) {
  const std::string tokens[] = {"tok\r\nX-Injected: 1", "tok\n", "\ttok", std::string("tok\0x", 5),
                               "tok\x7f"};
  for (const std::string& token : tokens) {
    SCOPED_TRACE(::testing::PrintToString(token));
    storeLogin(Stored::Own);
    expectRefused(whoami(token, Server::Variable), "BRIVON_TOKEN 含有控制字符，拒绝使用");
  }
}

// A refusal of the token says where it came from, only when it came from
// the environment and only when it is the token being refused.
TEST_F(TokenPrecedence, ARefusedVariableTokenIsNamed) {
  struct Case {
    const char* name;
    bool fromVariable;
    long httpStatus;
    std::string body;
    std::string message;
  } cases[] = {
      {"expired, variable", true, 200, R"({"status":401,"msg":"登录已过期"})",
       "获取用户信息失败: 登录已过期（令牌来自 BRIVON_TOKEN）"},
      {"HTTP 401, variable", true, 401, R"({"status":0,"msg":"token 无效"})",
       "获取用户信息失败: token 无效（令牌来自 BRIVON_TOKEN）"},
      {"other refusal, variable", true, 200, R"({"status":0,"msg":"系统繁忙"})",
       "获取用户信息失败: 系统繁忙"},
      {"expired, stored", false, 200, R"({"status":401,"msg":"登录已过期"})",
       "获取用户信息失败: 登录已过期"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeLogin(Stored::Own);
    environment.clear();
    if (c.fromVariable) environment["BRIVON_TOKEN"] = "env-tok";
    environment["BRIVON_SERVER"] = kServer;
    serverFlag = false;
    transport = client::FakeTransport{};
    transport.on("GET /cli/user/info", c.httpStatus, c.body);
    Status s = run({"whoami"});
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), c.message);
  }
}

// login and logout work on the stored login and say, once, that the
// variable overrides it.
TEST_F(TokenPrecedence, LoginAndLogoutNoteTheVariable) {
  const std::string note = "注意: 已设置 BRIVON_TOKEN，命令使用它而不是保存的登录\n";
  transport.on("POST /cli/login/qrcode", 200,
               R"({"status":1,"data":{"sceneKey":"s","qrCodeUrl":"https://qr"}})");
  transport.on("GET /cli/login/status?key=s", 200,
               R"({"status":1,"data":{"status":"confirmed","token":"new-tok"}})");
  transport.on("GET /cli/user/info", 200, R"({"status":1,"data":{"id":7}})");
  for (const bool set : {false, true}) {
    SCOPED_TRACE(set ? "set" : "unset");
    environment.clear();
    if (set) environment["BRIVON_TOKEN"] = "env-tok";
    transport.requests.clear();
    ASSERT_TRUE(run({"login"}).ok());
    EXPECT_EQ(err(), set ? note : "");
    EXPECT_EQ(CommandFixture::store().load()->Token, "new-tok");
    // The login's own requests carry no token, the variable's least of all.
    EXPECT_EQ(header(transport.requests[0], "Access-Token"), "<none>");
    ASSERT_TRUE(run({"logout"}).ok());
    EXPECT_EQ(out(), "  已退出登录\n");
    EXPECT_EQ(err(), set ? note : "");
    EXPECT_FALSE(std::filesystem::exists(CommandFixture::store().configPath()));
  }
}

}  // namespace
}  // namespace brivon::cmd
