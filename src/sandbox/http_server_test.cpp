// The sandbox's HTTP server over real sockets: clients that trickle their
// request cannot keep a normal request from being answered.
#include "sandbox/http_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace brivon::sandbox {
namespace {

using namespace std::chrono_literals;

int connectTo(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (s < 0 || ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
  return s;
}

// True when the server closed the connection within two seconds (end of
// stream or a reset, after whatever it answered), false on a timeout.
bool closedByServer(int s) {
  timeval tv{2, 0};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  char buf[512];
  for (;;) {
    const ssize_t n = ::recv(s, buf, sizeof buf, 0);
    if (n == 0) return true;
    if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
  }
}

TEST(DeadlineServer, TricklingClientsCannotHoldEveryWorker) {
  Backend backend{State{}, "", true};
  Service service{backend, "http://127.0.0.1"};
  DeadlineServer server(ServerLimits{2, 500ms, 1 << 20});
  installRoutes(server, service);
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread listener([&server] { server.listen_after_bind(); });

  // Three times as many tricklers as workers, each sending its request a
  // byte every 50 ms, far inside httplib's per-read timeout.
  std::vector<int> tricklers;
  for (int i = 0; i < 6; ++i) {
    const int s = connectTo(port);
    ASSERT_GE(s, 0);
    ::send(s, "GET /cli/user/info HTTP/1.1\r\n", 29, MSG_NOSIGNAL);
    tricklers.push_back(s);
  }
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    while (!stop) {
      for (int s : tricklers) ::send(s, "a", 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(50ms);
    }
  });
  std::this_thread::sleep_for(150ms);  // both workers are reading tricklers now

  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(5, 0);
  const auto start = std::chrono::steady_clock::now();
  auto res = client.Get("/cli/user/info");
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find(R"("status":401)"), std::string::npos) << res->body;
  // The held workers are free once the first tricklers' half second is up;
  // the queued tricklers have used theirs up waiting. (Were every request
  // on a connection given a fresh deadline, this would take two seconds.)
  EXPECT_LT(took, 1200ms);
  for (int s : tricklers) EXPECT_TRUE(closedByServer(s));

  stop = true;
  trickle.join();
  for (int s : tricklers) ::close(s);
  server.stop();
  listener.join();
}

TEST(DeadlineServer, AnswersKeepAliveRequestsAndRefusesLargeBodies) {
  Backend backend{State{}, "", true};
  Service service{backend, "http://127.0.0.1"};
  DeadlineServer server(ServerLimits{2, 500ms, 1000});
  installRoutes(server, service);
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread listener([&server] { server.listen_after_bind(); });

  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  // Idle longer than the deadline between requests on one connection:
  // the deadline counts from a later request's first byte.
  for (int i = 0; i < 2; ++i) {
    auto res = client.Post("/cli/login/qrcode", "{}", "application/json");
    ASSERT_TRUE(res) << i;
    EXPECT_EQ(res->status, 200);
    std::this_thread::sleep_for(700ms);
  }
  auto big = client.Post("/activity/sign", std::string(2000, ' '), "application/json");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
  EXPECT_NE(big->body.find("请求体过大"), std::string::npos);

  server.stop();
  listener.join();
}

}  // namespace
}  // namespace brivon::sandbox
