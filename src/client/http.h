// The HTTP exchange underneath the service client and the image download.
// Production uses libcurl (curl_transport.cpp, through the table of
// curl_library.h); tests substitute a fake that records requests and
// replays scripted responses.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"

namespace brivon::client {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method;  // "GET" or "POST"
  std::string url;
  Headers headers;   // exactly these, in this order
  std::string body;  // sent with POST, also when empty (Content-Length: 0)
};

struct HttpResponse {
  long status = 0;
  std::string body;
};

// Why an exchange failed; callers pick their message prefix by it.
enum class HttpFailure {
  BadRequest,  // the request could not be built (an unusable URL)
  Transport,   // connection, TLS, time-out, redirects
  Read,        // the body could not be read in full (or was too large)
};

struct HttpError {
  HttpFailure kind;
  std::string message;
};

struct HttpLimits {
  std::chrono::milliseconds total{30000};  // whole exchange incl. redirects
  long maxRedirects = 10;
  std::optional<std::size_t> maxBody;  // refuse larger bodies
  // Redirects are followed only to the request's own scheme, host and port
  // (or from http to https on the same host), so that the service's headers
  // and body never reach another server. Off only for header-less fetches.
  bool sameOriginRedirects = true;
};

class HttpResult {
 public:
  HttpResult(HttpResponse r) : r_(std::move(r)) {}  // NOLINT
  HttpResult(HttpError e) : e_(std::move(e)) {}     // NOLINT
  bool ok() const { return r_.has_value(); }
  const HttpResponse& response() const { return *r_; }
  const HttpError& error() const { return *e_; }

 private:
  std::optional<HttpResponse> r_;
  std::optional<HttpError> e_;
};

// One command's way to the network. A transport is used by one thread at a
// time; it may keep connections open between requests.
class Transport {
 public:
  virtual ~Transport() = default;
  virtual HttpResult send(const HttpRequest& req, const HttpLimits& limits) = 0;

  // Told of each request's outcome as it ends, in the order they end: the
  // request's index in `reqs` and its result.
  using ResultSink = std::function<void(std::size_t index, HttpResult result)>;

  // Every request of `reqs`, each as send() would make it (its own time
  // limit, redirects and body cap), with up to `inFlight` of them under way
  // at once; `done` hears of each exactly once, while the others may still
  // be under way, and must not use the transport itself. This one sends
  // them one after another.
  virtual void sendAll(std::span<const HttpRequest> reqs, const HttpLimits& limits,
                       std::size_t inFlight, const ResultSink& done) {
    (void)inFlight;
    for (std::size_t i = 0; i < reqs.size(); ++i) done(i, send(reqs[i], limits));
  }
};

// The real transport: libcurl, TLS verification on (against SSL_CERT_FILE
// and SSL_CERT_DIR when they are set), proxies from the environment, no
// "Expect: 100-continue". Connections stay open for the transport's life:
// the requests of a command to one host share one connection (and TLS
// sessions), over HTTP/2 where the server offers it, where several requests
// then share the connection at once; over HTTP/1.1 requests under way
// together take a connection each. A connection the server dropped is
// replaced by a new one. Redirects are followed here, hop by hop, and only
// to http or https addresses. A refused redirect is a Transport failure
// whose message names the target: "拒绝重定向到其他主机 \"<url>\"",
// "拒绝重定向到非 HTTP 地址 \"<url>\"", or after maxRedirects hops
// "重定向超过 <n> 次".
std::unique_ptr<Transport> makeCurlTransport();

}  // namespace brivon::client
