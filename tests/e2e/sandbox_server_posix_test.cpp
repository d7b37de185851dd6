// brivon-sandbox as a server under load and across restarts: idle
// keep-alive connections by the hundred leave brivon answered at once; a
// busy port is refused at once with a pointer to --port; a restart on the
// same address with the same --data keeps the stored login.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "sandbox_service.h"
#include "support/e2e/harness.h"

namespace brivon::e2e {
namespace {

using namespace std::chrono_literals;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

int portOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

int connectTo(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (s < 0 || ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (s >= 0) ::close(s);
    return -1;
  }
  timeval tv{0, 200000};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  return s;
}

// Sends one keep-alive request; its answer is read later (drain).
void requestOn(int s) {
  static const std::string kRequest = "GET /cli/user/info HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  ::send(s, kRequest.data(), kRequest.size(), MSG_NOSIGNAL);
}

// Reads whatever answers have come back, without waiting.
void drain(int s) {
  char buf[4096];
  while (::recv(s, buf, sizeof buf, MSG_DONTWAIT) > 0) {
  }
}

// 500 keep-alive connections that each made a request and now idle, and
// 40 more that each send a request now and then (every 8 seconds in the
// field; here spread over the time brivon runs): `brivon whoami` is still
// answered at once, not after an idle connection gives its thread back.
TEST(SandboxServer, IdleConnectionsLeaveBrivonAnswered) {
  SandboxService sandbox;
  FreshHome box;
  box.loginServer = sandbox.url();
  box.env.push_back("BRIVON_SERVER=" + sandbox.url());
  box.login(sandbox.tokenFor("组织者"));
  const int port = portOf(sandbox.url());

  std::vector<int> idle, busy;
  struct Closer {
    std::vector<int>& a;
    std::vector<int>& b;
    ~Closer() {
      for (int s : a) ::close(s);
      for (int s : b) ::close(s);
    }
  } closer{idle, busy};
  for (int i = 0; i < 500; ++i) {
    const int s = connectTo(port);
    ASSERT_GE(s, 0) << i;
    requestOn(s);
    idle.push_back(s);
  }
  for (int i = 0; i < 40; ++i) {
    const int s = connectTo(port);
    ASSERT_GE(s, 0) << i;
    busy.push_back(s);
  }
  std::this_thread::sleep_for(300ms);
  for (int s : idle) drain(s);

  std::atomic<bool> stop{false};
  std::thread senders([&] {
    for (std::size_t i = 0; !stop; i = (i + 1) % busy.size()) {
      requestOn(busy[i]);
      drain(busy[i]);
      std::this_thread::sleep_for(25ms);
    }
  });
  const auto start = std::chrono::steady_clock::now();
  RunResult r = box.run({"whoami"});
  const auto took = std::chrono::steady_clock::now() - start;
  stop = true;
  senders.join();
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(contains(r.out, "昵称: 组织者")) << r.out;
  // Well under a second on an idle machine; the bound leaves room for a
  // busy one. A server whose idle connections hold its threads takes the
  // whole idle time (10 s) or brivon's time-out.
  EXPECT_LT(took, 3s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
}

// Run with the port of a running sandbox, another one fails at once,
// naming --port; its help names the default port.
TEST(SandboxServer, BusyPortFailsAtOnceNamingPort) {
  SandboxService first;
  const std::string port = std::to_string(portOf(first.url()));
  platform::ChildOptions options;
  options.argv = {BRIVON_SANDBOX_BINARY, "--port", port};
  options.input = platform::ChildStream::Pipe;
  options.output = platform::ChildStream::Pipe;
  options.errors = platform::ChildStream::Pipe;
  Result<platform::Child> second = platform::Child::start(options);
  ASSERT_TRUE(second.ok());
  const platform::ChildOutcome outcome = second->communicate("", 5s);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "brivon-sandbox: 无法监听 127.0.0.1:" + port +
                             ": 端口已被占用；可用 --port 换一个端口（--port 0 由系统分配空闲端口）\n");

  options.argv = {BRIVON_SANDBOX_BINARY, "--help"};
  Result<platform::Child> help = platform::Child::start(options);
  ASSERT_TRUE(help.ok());
  const platform::ChildOutcome helped = help->communicate("", 5s);
  EXPECT_EQ(helped.status, 0);
  EXPECT_TRUE(contains(helped.out, "--port N        监听端口，默认 28617；0 由系统分配空闲端口"))
      << helped.out;
}

// A login made against the sandbox still works after it is stopped and
// started again on the same address with the same data file.
TEST(SandboxServer, RestartOnTheSameAddressKeepsTheLogin) {
  FreshHome box;
  const std::string data = box.file("sandbox.json").string();
  std::string url;
  {
    SandboxService before({"--auto-confirm", "--data", data});
    url = before.url();
    box.env.push_back("BRIVON_SERVER=" + url);
    RunResult r = box.run({"login"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
  }
  SandboxService after({"--auto-confirm", "--data", data, "--port", std::to_string(portOf(url))});
  ASSERT_EQ(after.url(), url);
  RunResult r = box.run({"whoami"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(contains(r.out, "昵称: 体验用户")) << r.out;
}

}  // namespace
}  // namespace brivon::e2e
