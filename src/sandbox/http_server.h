// The sandbox's HTTP server: httplib's, with the service's routes, its
// error envelopes, and a deadline on reading each request, so that clients
// that trickle their headers or body a byte at a time cannot hold every
// worker (httplib's own read timeout starts again with every byte).
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

#include "sandbox/service.h"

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
};

class DeadlineServer : public httplib::Server {
 public:
  // Sets up the worker pool, the body limit and the socket options; the
  // caller binds and listens as with any httplib::Server.
  explicit DeadlineServer(const ServerLimits& limits);

 private:
  // httplib's keep-alive loop, with each request read against the deadline.
  bool process_and_close_socket(socket_t sock) override;

  ServerLimits limits_;
};

// Answers every method and path with `service`, and httplib's own refusals
// (413 and the like) with the sandbox's envelopes. `service` must outlive
// the server.
void installRoutes(httplib::Server& server, Service& service);

// The request as the service sees it: httplib's bookkeeping headers
// (REMOTE_ADDR and the like) left out, the query split off the target.
HttpRequest toRequest(const httplib::Request& req);

}  // namespace brivon::sandbox
