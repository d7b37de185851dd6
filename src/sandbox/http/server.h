// The sandbox's HTTP server: libmicrohttpd's event-driven connections (one
// epoll per handler thread, so an idle keep-alive connection holds no
// handler), the service's routes and envelopes, and the limits a real
// server keeps:
// - a request must arrive whole within its deadline, however steadily its
//   bytes trickle in (libmicrohttpd's own time-out starts again with every
//   byte);
// - a request head is at most 64 KiB (431) and a body at most the body cap
//   (413); conflicting Content-Length values, or Content-Length beside
//   Transfer-Encoding, are refused (400); each of these closes the
//   connection;
// - past the connection limit a new connection is answered 503 and closed.
// With a TLS identity the same server speaks HTTPS (GnuTLS, from the same
// PEM certificate and key).
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>

#include "base/error.h"
#include "sandbox/http/tls.h"
#include "sandbox/service/service.h"

namespace brivon::sandbox {

struct ServerLimits {
  // Threads that run the handlers, each serving its share of the
  // connections.
  std::size_t workers = 4;
  // How long a request may take to arrive whole: counted from the
  // connection's acceptance for its first request (the TLS handshake
  // included), from its request line for every later one.
  std::chrono::milliseconds requestDeadline{5000};
  std::size_t maxBodyBytes = 1 << 20;  // larger bodies are refused (413)
  // How long a keep-alive connection may wait for its next request line;
  // then the server closes it, saying nothing (the client, which may be
  // about to reuse it, sees only the end of the stream).
  std::chrono::milliseconds keepAliveIdle{10000};
  // Connections served at once; one more is answered 503 and closed.
  std::size_t maxConnections = 1000;
  // The request line and every header line together (431 beyond).
  std::size_t maxHeadBytes = 64 * 1024;
};

class HttpServer {
 public:
  explicit HttpServer(const ServerLimits& limits, std::optional<TlsIdentity> tls = std::nullopt);
  ~HttpServer();  // stops
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on 127.0.0.1:`port` (0: a free port chosen by the system).
  // The port listened on, or why not ("端口已被占用" when another program
  // has it). Connections wait in the backlog until serve().
  Result<int> listen(int port);
  // Answers with `service` (which must outlive the server) from threads
  // of its own, until stop().
  Status serve(Service& service);
  // Closes every connection and stops the threads; a server not started
  // or already stopped is left as it is.
  void stop();

 private:
  class Engine;
  std::unique_ptr<Engine> engine_;
};

// A path as the service sees it: %XX escapes decoded ("+" stays).
std::string decodePath(const std::string& path);

}  // namespace brivon::sandbox
