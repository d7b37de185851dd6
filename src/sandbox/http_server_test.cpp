// The sandbox's HTTP server over real sockets, plain and with TLS: clients
// that trickle their request (or their handshake) cannot keep a normal
// request from being answered, and a keep-alive connection lasts its idle
// time.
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
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_certificate.h"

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

// The certificate of the HTTPS cases, made once; nullopt without the
// openssl command.
const std::optional<testing::TestCertificate>& testCertificate() {
  static testing::TempDir dir("brivon-sandbox-tls");
  static const std::optional<testing::TestCertificate> made =
      testing::makeTestCertificate(dir.path());
  return made;
}

// How a case talks to the server: plain HTTP, or HTTPS with the test's
// certificate, the TLS handshake then being part of the first request.
struct Scheme {
  const char* name;
  bool tls;
  // What a trickler sends first: the start of a request line, or the
  // header of a TLS record that announces a 16 KiB handshake message.
  std::string tricklerStart;
};

const Scheme kSchemes[] = {
    {"http", false, "GET /cli/user/info HTTP/1.1\r\n"},
    {"https", true, std::string("\x16\x03\x01\x40\x00", 5)},
};

// A server with the service's routes on a free port, listening until it
// goes away.
class RunningServer {
 public:
  RunningServer(const ServerLimits& limits, const Scheme& scheme)
      : server_(limits, scheme.tls ? identity() : std::nullopt), scheme_(scheme) {
    installRoutes(server_, service_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~RunningServer() {
    server_.stop();
    listener_.join();
  }
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;

  int port() const { return port_; }

  // A client of the server, trusting its certificate.
  httplib::Client client() const {
    httplib::Client c(std::string(scheme_.name) + "://127.0.0.1:" + std::to_string(port_));
    if (scheme_.tls) c.set_ca_cert_path(testCertificate()->cert.c_str());
    return c;
  }

 private:
  static std::optional<TlsIdentity> identity() {
    Result<TlsIdentity> loaded = TlsIdentity::load(testCertificate()->cert, testCertificate()->key);
    if (!loaded) throw std::runtime_error(loaded.message());
    return std::move(*loaded);
  }

  Backend backend_{State{}, "", true};
  Service service_{backend_, "http://127.0.0.1"};
  DeadlineServer server_;
  const Scheme& scheme_;
  int port_ = -1;
  std::thread listener_;
};

TEST(DeadlineServer, TricklingClientsCannotHoldEveryWorker) {
  for (const Scheme& scheme : kSchemes) {
    SCOPED_TRACE(scheme.name);
    if (scheme.tls && !testCertificate()) continue;  // no openssl command
    RunningServer server(ServerLimits{2, 500ms, 1 << 20}, scheme);
    const int port = server.port();
    ASSERT_GT(port, 0);

    // Three times as many tricklers as workers, each sending its request
    // (or its TLS handshake) a byte every 50 ms, far inside httplib's
    // per-read timeout.
    std::vector<int> tricklers;
    for (int i = 0; i < 6; ++i) {
      const int s = connectTo(port);
      ASSERT_GE(s, 0);
      ::send(s, scheme.tricklerStart.data(), scheme.tricklerStart.size(), MSG_NOSIGNAL);
      tricklers.push_back(s);
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
      while (!stop) {
        for (int s : tricklers) ::send(s, "a", 1, MSG_NOSIGNAL);
        std::this_thread::sleep_for(50ms);
      }
    });
    // Stopped and closed also when an assertion ends the case early.
    struct Tricklers {
      std::atomic<bool>& stop;
      std::thread& thread;
      const std::vector<int>& sockets;
      ~Tricklers() {
        stop = true;
        thread.join();
        for (int s : sockets) ::close(s);
      }
    } cleanup{stop, trickle, tricklers};
    std::this_thread::sleep_for(150ms);  // both workers are reading tricklers now

    httplib::Client client = server.client();
    client.set_read_timeout(5, 0);
    const auto start = std::chrono::steady_clock::now();
    auto res = client.Get("/cli/user/info");
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find(R"("status":401)"), std::string::npos) << res->body;
    // The held workers are free once the first tricklers' half second is
    // up; the queued tricklers have used theirs up waiting. (Were every
    // request on a connection given a fresh deadline, this would take two
    // seconds.)
    EXPECT_LT(took, 1200ms);
    for (int s : tricklers) EXPECT_TRUE(closedByServer(s));
  }
}

// However many requests a connection carries, it stays open while they
// come within the idle time; after a longer pause the server closes it,
// leaving the client nothing to read but the end (so its next request
// goes out on a new connection).
TEST(DeadlineServer, KeepsAConnectionWhileItsIdleTimeLasts) {
  for (const Scheme& scheme : kSchemes) {
    SCOPED_TRACE(scheme.name);
    if (scheme.tls && !testCertificate()) continue;  // no openssl command
    RunningServer server(ServerLimits{2, 200ms, 1 << 20, 300ms}, scheme);
    httplib::Client client = server.client();
    client.set_keep_alive(true);
    int connections = 0;
    client.set_socket_options([&connections](socket_t) { ++connections; });
    for (int i = 0; i < 8; ++i) {
      // Longer than the deadline: the idle time is what counts between
      // requests.
      if (i > 0) std::this_thread::sleep_for(150ms);
      auto res = client.Get("/cli/user/info");
      ASSERT_TRUE(res) << i << ": " << httplib::to_string(res.error());
      EXPECT_EQ(res->status, 200);
    }
    EXPECT_EQ(connections, 1);
    std::this_thread::sleep_for(600ms);
    auto res = client.Get("/cli/user/info");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(connections, 2);
  }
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
