// The sandbox's HTTP server: httplib's, with the service's routes, its
// error envelopes, and a deadline on reading each request, so that clients
// that trickle their headers or body a byte at a time cannot hold every
// worker (httplib's own read timeout starts again with every byte). The
// same server speaks HTTPS when given a certificate: the TLS handshake and
// every request read through TLS keep the same deadlines.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <optional>

#include "sandbox/service.h"
#include "sandbox/tls.h"

namespace brivon::sandbox {

struct ServerLimits {
  std::size_t workers = 32;
  // How long a request may keep its worker waiting for its bytes: counted
  // from the connection's acceptance for its first request, from the first
  // byte for every later one. Bytes that have already arrived are always
  // read, so a whole request that waited in the queue is still answered;
  // a connection that would need to wait past the deadline is closed.
  std::chrono::milliseconds requestDeadline{5000};
  std::size_t maxBodyBytes = 1 << 20;  // larger bodies are refused (413)
  // How long a keep-alive connection may wait for its next request, its
  // worker held all the while; then the server closes it.
  std::chrono::milliseconds keepAliveIdle{10000};
};

class DeadlineServer : public httplib::Server {
 public:
  // Sets up the worker pool, the body limit and the socket options; the
  // caller binds and listens as with any httplib::Server. With `tls`, every
  // connection is accepted with it (HTTPS); a handshake not done by the
  // first request's deadline closes the connection.
  explicit DeadlineServer(const ServerLimits& limits, std::optional<TlsIdentity> tls = std::nullopt);

 private:
  // httplib's keep-alive loop, with each request read against the deadline.
  bool process_and_close_socket(socket_t sock) override;

  ServerLimits limits_;
  std::optional<TlsIdentity> tls_;
};

// Answers every method and path with `service`, and httplib's own refusals
// (413 and the like) with the sandbox's envelopes. `service` must outlive
// the server.
void installRoutes(httplib::Server& server, Service& service);

// The request as the service sees it: httplib's bookkeeping headers
// (REMOTE_ADDR and the like) left out, the query split off the target.
HttpRequest toRequest(const httplib::Request& req);

}  // namespace brivon::sandbox
