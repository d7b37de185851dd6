// The stored login through the real binary: its token goes only to the
// service that issued it, and it lives under the user's home, never in the
// working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultServer = "https://api.brivon.cn";

std::string foreignLogin(const std::string& stored, const std::string& effective) {
  return "当前登录属于 " + stored + "，不能发送到 " + effective + "，请先对该服务执行 brivon login";
}

// A refused command: exit 1, the "Error:" report with the usage, the
// message repeated on the last line, nothing on standard output.
void expectRefused(const RunResult& r, const std::string& message) {
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("Error: " + message + "\nUsage:\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n" + message + "\n")) << r.err;
}

// The login is made against `svc` (A); `other` (B) is another service on
// the same host, which must never see the token.
class StoredLoginTest : public ServiceTest {
 protected:
  testing::FakeService other;
};

// How the run names service B.
struct ElsewhereCase {
  const char* name;
  bool byVariable;  // BRIVON_SERVER, else --server
  std::vector<std::string> args;
  std::string input;
};

TEST_F(StoredLoginTest, ATokenIsNotSentToAnotherServer) {
  box.login("tok-a");
  box.writeFile(box.configDir() / "last_create.json", R"({"name":"上次","activityType":106})");
  const ElsewhereCase cases[] = {
      {"whoami, BRIVON_SERVER", true, {"whoami"}, ""},
      {"whoami, --server", false, {"whoami"}, ""},
      {"get, before the ID", false, {"get", "abc"}, ""},
      {"list", true, {"list"}, ""},
      // The dialogues end before their first question.
      {"new", true, {"new"}, "聚餐\n"},
      {"redo", false, {"redo"}, "y\n"},
  };
  for (const ElsewhereCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    if (c.byVariable) {
      box.env.push_back("BRIVON_SERVER=" + other.url());
    } else {
      args.insert(args.begin(), {"--server", other.url()});
    }
    RunResult r = box.run(args, c.input);
    if (c.byVariable) box.env.pop_back();
    expectRefused(r, foreignLogin(svc.url(), other.url()));
    EXPECT_TRUE(other.requests().empty());
  }
  EXPECT_TRUE(svc.requests().empty());
  // The login itself is kept: its own server still takes it.
  svc.ok("GET /cli/user/info", R"({"id":7})");
  ASSERT_EQ(brivon({"whoami"}).status, 0);
  EXPECT_EQ(svc.to("GET /cli/user/info")[0].header("Access-Token"), "tok-a");
}

// Origins that are the same service, written another way.
TEST_F(StoredLoginTest, TheSameOriginWrittenAnotherWayTakesTheToken) {
  svc.ok("GET /cli/user/info", R"({"id":7})");
  const std::string port = svc.url().substr(svc.url().rfind(':') + 1);
  const std::vector<std::string> stored = {svc.url() + "/", "HTTP://127.0.0.1:" + port,
                                           svc.url() + "/api/"};
  for (const std::string& s : stored) {
    SCOPED_TRACE(s);
    box.loginAt(s);
    RunResult r = brivon({"whoami"});
    EXPECT_EQ(r.status, 0) << r.err;
  }
  // The effective address may carry the slash instead: the token goes out
  // (to "//cli/user/info", the address being joined as written).
  box.loginAt(svc.url());
  RunResult r = box.run({"--server", svc.url() + "/", "whoami"});
  EXPECT_EQ(r.err.find("当前登录属于"), std::string::npos) << r.err;
  auto reqs = svc.requests();
  ASSERT_EQ(reqs.size(), stored.size() + 1);
  for (const auto& req : reqs) EXPECT_EQ(req.header("Access-Token"), "test-token");
}

TEST_F(StoredLoginTest, ALoginWithoutServerBelongsToTheBuiltInService) {
  // Written by hand: a token and nothing else.
  box.writeFile(box.configDir() / "config.json", R"({"token":"by-hand"})");
  expectRefused(brivon({"whoami"}), foreignLogin(kDefaultServer, svc.url()));
  box.env.push_back("BRIVON_SERVER=" + svc.url());
  expectRefused(box.run({"whoami"}), foreignLogin(kDefaultServer, svc.url()));
  EXPECT_TRUE(svc.requests().empty());
  // The same with an empty server_url, as a hand-made fixture writes it.
  box.loginServer = "";
  box.login("by-hand");
  expectRefused(box.run({"get", "45480"}), foreignLogin(kDefaultServer, svc.url()));
  EXPECT_TRUE(svc.requests().empty());
}

// Without a home in the environment, the login is looked for under the home
// the system's user database gives, never in the working folder (brivon
// runs in the fresh home's root, where anyone sharing the folder could plant
// a .brivon). Only reads happen here: the real home is not written to.
TEST_F(StoredLoginTest, WithoutHomeTheWorkingFolderIsNotUsed) {
  const fs::path planted = box.file(".brivon") / "config.json";
  const std::string plantedText = R"({"token":"planted","server_url":")" + svc.url() + R"("})";
  box.writeFile(planted, plantedText);
  svc.ok("GET /cli/user/info", R"({"id":3})");
  // The system's own answer for this user (on POSIX the password database's).
  std::string systemHome;
  if (!platform::kWindows) systemHome = platform::systemHomeDir().value_or("");
  const std::vector<std::string> withHome = box.env;
  for (const bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "HOME removed" : "HOME empty");
    box.env.clear();
    for (const std::string& e : withHome) {
      if (!e.starts_with("HOME=") && !e.starts_with("USERPROFILE=")) {
        box.env.push_back(e);
      } else if (!removed) {
        box.env.push_back(e.substr(0, e.find('=') + 1));
      }
    }
    RunResult r = brivon({"whoami"});
    EXPECT_EQ(box.readFile(planted), plantedText);
    if (!systemHome.empty() && !fs::exists(fs::path(systemHome) / ".brivon" / "config.json")) {
      expectRefused(r, "未登录，请先执行 brivon login");
    }
  }
  // Whatever the real home holds, the planted token went nowhere: a login
  // there belongs to another server than this test's.
  EXPECT_TRUE(svc.requests().empty());
}

}  // namespace
}  // namespace brivon::e2e
