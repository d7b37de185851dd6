// The sandbox's HTTP server over real sockets, plain and with TLS: clients
// that trickle their request (or their handshake), idle or crowd it cannot
// keep a normal request from being answered, a keep-alive connection lasts
// its idle time, and requests framed wrongly or too large are refused and
// their connection closed.
#include "sandbox/http/server.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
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
  RunningServer(const ServerLimits& limits, const Scheme& scheme = kSchemes[0])
      : server_(limits, scheme.tls ? identity() : std::nullopt), scheme_(scheme) {
    Result<int> port = server_.listen(0);
    if (!port) throw std::runtime_error(port.message());
    port_ = *port;
    if (Status served = server_.serve(service_); !served) {
      throw std::runtime_error(served.message());
    }
  }
  ~RunningServer() { server_.stop(); }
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
  HttpServer server_;
  const Scheme& scheme_;
  int port_ = -1;
};

TEST(HttpServer, TricklingClientsCannotHoldEveryWorker) {
  for (const Scheme& scheme : kSchemes) {
    SCOPED_TRACE(scheme.name);
    if (scheme.tls && !testCertificate()) continue;  // no openssl command
    RunningServer server(ServerLimits{2, 500ms, 1 << 20}, scheme);
    const int port = server.port();
    ASSERT_GT(port, 0);

    // Three times as many tricklers as handler threads, each sending its
    // request (or its TLS handshake) a byte every 50 ms, far inside any
    // per-read time-out.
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
    // The tricklers hold no thread, and each is cut when its half second
    // is up.
    EXPECT_LT(took, 1200ms);
    for (int s : tricklers) EXPECT_TRUE(closedByServer(s));
  }
}

// However many requests a connection carries, it stays open while they
// come within the idle time; after a longer pause the server closes it,
// leaving the client nothing to read but the end (so its next request
// goes out on a new connection).
TEST(HttpServer, KeepsAConnectionWhileItsIdleTimeLasts) {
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

// Sends `bytes` on a new connection and reads until the server closes it
// (at most three seconds): what it answered, and whether it closed.
struct Exchange {
  std::string answer;
  bool closed = false;
};

Exchange exchange(int port, const std::string& bytes) {
  Exchange e;
  const int s = connectTo(port);
  if (s < 0) return e;
  timeval tv{0, 100000};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  // Written in pieces, reading between them: a server that answers
  // before the whole request is in may stop reading.
  for (std::size_t off = 0; off < bytes.size();) {
    const ssize_t n = ::send(s, bytes.data() + off, std::min<std::size_t>(bytes.size() - off, 16384),
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) off += static_cast<std::size_t>(n);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;
    if (n <= 0) std::this_thread::sleep_for(5ms);
  }
  const auto until = std::chrono::steady_clock::now() + 3s;
  char buf[4096];
  while (std::chrono::steady_clock::now() < until) {
    const ssize_t n = ::recv(s, buf, sizeof buf, 0);
    if (n > 0) {
      e.answer.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      e.closed = true;
      break;
    }
  }
  ::close(s);
  return e;
}

// The status codes of the answers in `answer`, in order.
std::vector<int> statuses(const std::string& answer) {
  std::vector<int> out;
  for (std::size_t at = answer.find("HTTP/1.1 "); at != std::string::npos;
       at = answer.find("HTTP/1.1 ", at + 1)) {
    out.push_back(std::stoi(answer.substr(at + 9, 3)));
  }
  return out;
}

std::string headerLines(std::size_t count, std::size_t valueBytes) {
  std::string lines;
  for (std::size_t i = 0; i < count; ++i) {
    lines += "X-Pad-" + std::to_string(i) + ": " + std::string(valueBytes, 'a') + "\r\n";
  }
  return lines;
}

const std::string kInfo = "GET /cli/user/info HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// Requests sent together in one write are all answered, in the order sent,
// on the one connection.
TEST(HttpServer, AnswersPipelinedRequestsInOrder) {
  RunningServer server(ServerLimits{2, 2000ms, 1 << 20});
  const Exchange e = exchange(
      server.port(),
      kInfo + "\r\n" + "GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" +
          "POST /cli/login/qrcode HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}" +
          kInfo + "Connection: close\r\n\r\n");
  EXPECT_EQ(statuses(e.answer), (std::vector<int>{200, 404, 200, 200})) << e.answer;
  EXPECT_NE(e.answer.find("sceneKey"), std::string::npos) << e.answer;
  EXPECT_TRUE(e.closed);
}

// What is refused before a handler sees it, and the connection closed:
// a head over 64 KiB in any shape, lengths that contradict each other, a
// declared body over the cap.
TEST(HttpServer, RefusesBadHeadsAndFramingAndCloses) {
  RunningServer server(ServerLimits{2, 2000ms, 1000});
  struct Case {
    const char* name;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"many short header lines over 64 KiB", kInfo + headerLines(2200, 20) + "\r\n", 431},
      {"a few long header lines over 64 KiB", kInfo + headerLines(5, 14000) + "\r\n", 431},
      {"one header line over the whole limit", kInfo + headerLines(1, 100000) + "\r\n", 431},
      {"two different Content-Length values",
       "POST /cli/login/qrcode HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\nContent-Length: "
       "3\r\n\r\n{} ",
       400},
      {"Content-Length beside chunked",
       "POST /cli/login/qrcode HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\nTransfer-Encoding: "
       "chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
       400},
      {"a declared body over the cap",
       "POST /cli/login/qrcode HTTP/1.1\r\nHost: a\r\nContent-Length: 5000\r\n\r\n", 413},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Exchange e = exchange(server.port(), c.request);
    EXPECT_EQ(statuses(e.answer), std::vector<int>{c.status}) << e.answer.substr(0, 300);
    EXPECT_TRUE(e.closed);
  }
  // Below the limits all is well: a head of just under 64 KiB, and the
  // same Content-Length twice.
  const Exchange big = exchange(server.port(), kInfo + headerLines(600, 90) + "Connection: close\r\n\r\n");
  EXPECT_EQ(statuses(big.answer), std::vector<int>{200}) << big.answer.substr(0, 300);
  const Exchange twice = exchange(
      server.port(),
      "POST /cli/login/qrcode HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\nContent-Length: 2\r\n"
      "Connection: close\r\n\r\n{}");
  EXPECT_EQ(statuses(twice.answer), std::vector<int>{200}) << twice.answer.substr(0, 300);
}

// A client that sends its request a byte a second is cut off when the
// request's deadline passes, though every byte comes well within any
// per-read time-out.
TEST(HttpServer, ClosesARequestTrickledAByteASecondAtItsDeadline) {
  RunningServer server(ServerLimits{2, 1500ms, 1 << 20});
  const int s = connectTo(server.port());
  ASSERT_GE(s, 0);
  timeval tv{1, 0};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  const auto start = std::chrono::steady_clock::now();
  bool closed = false;
  for (std::size_t i = 0; i < 8 && !closed; ++i) {
    ::send(s, &kInfo[i], 1, MSG_NOSIGNAL);
    char c;
    const ssize_t n = ::recv(s, &c, 1, 0);  // waits the second
    closed = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
  }
  const auto took = std::chrono::steady_clock::now() - start;
  ::close(s);
  EXPECT_TRUE(closed);
  EXPECT_LT(took, 4s);
}

// Past the connection limit a new connection is answered 503 and closed;
// once one of the others goes, a new one is served again.
TEST(HttpServer, AnswersPastTheConnectionLimitWith503) {
  ServerLimits limits{2, 2000ms, 1 << 20};
  limits.maxConnections = 4;
  RunningServer server(limits);
  std::vector<int> held;
  for (int i = 0; i < 4; ++i) held.push_back(connectTo(server.port()));
  std::this_thread::sleep_for(200ms);
  const Exchange over = exchange(server.port(), kInfo + "\r\n");
  EXPECT_EQ(statuses(over.answer), std::vector<int>{503}) << over.answer;
  EXPECT_NE(over.answer.find("连接数已达上限"), std::string::npos) << over.answer;
  EXPECT_TRUE(over.closed);
  ::close(held.back());
  held.pop_back();
  std::this_thread::sleep_for(200ms);
  const Exchange again = exchange(server.port(), kInfo + "Connection: close\r\n\r\n");
  EXPECT_EQ(statuses(again.answer), std::vector<int>{200}) << again.answer;
  for (int s : held) ::close(s);
}

// Idle keep-alive connections hold no thread: with a single handler
// thread and a hundred of them open, a new request is answered at once.
TEST(HttpServer, IdleKeepAliveConnectionsHoldNoThread) {
  RunningServer server(ServerLimits{1, 2000ms, 1 << 20, 5000ms});
  std::vector<int> idle;
  for (int i = 0; i < 100; ++i) {
    const int s = connectTo(server.port());
    ASSERT_GE(s, 0);
    const std::string request = kInfo + "\r\n";
    ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
    idle.push_back(s);
  }
  httplib::Client client = server.client();
  client.set_read_timeout(3, 0);
  auto res = client.Get("/cli/user/info");
  for (int s : idle) ::close(s);
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 200);
}

// A stubbed delay holds no thread: with a single handler thread, another
// request is answered while a delayed one waits; a server stopped while an
// answer is delayed stops at once.
TEST(HttpServer, DelayedAnswersHoldNoThread) {
  std::optional<RunningServer> server(std::in_place, ServerLimits{1, 2000ms, 1 << 20});
  httplib::Client admin = server->client();
  ASSERT_TRUE(admin.Post("/__admin/stubs", R"({"path":"/cli/user/info","delayMs":800})",
                         "application/json"));
  std::thread delayed([&] {
    httplib::Client c = server->client();
    auto res = c.Get("/cli/user/info");
    EXPECT_TRUE(res);
  });
  std::this_thread::sleep_for(100ms);
  const auto start = std::chrono::steady_clock::now();
  auto other = admin.Get("/__admin/stubs");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 200);
  delayed.join();

  ASSERT_TRUE(admin.Post("/__admin/stubs", R"({"path":"/cli/user/info","delayMs":60000})",
                         "application/json"));
  std::thread forever([&] {
    httplib::Client c = server->client();
    c.set_read_timeout(10, 0);
    c.Get("/cli/user/info");
  });
  std::this_thread::sleep_for(200ms);
  const auto stopping = std::chrono::steady_clock::now();
  server.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, 2s);
  forever.join();
}

TEST(HttpServer, AnswersKeepAliveRequestsAndRefusesLargeBodies) {
  RunningServer server(ServerLimits{2, 500ms, 1000});
  httplib::Client client = server.client();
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
}

}  // namespace
}  // namespace brivon::sandbox
