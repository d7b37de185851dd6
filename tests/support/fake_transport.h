// A scripted stand-in for the HTTP transport, for tests: responses are
// registered per "METHOD URL-path" and every request is recorded.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "client/http.h"

namespace brivon::client {

// The value of the header `name` of `request` ("" when it has none).
inline std::string headerOf(const HttpRequest& request, const std::string& name) {
  for (const auto& [header, value] : request.headers) {
    if (header == name) return value;
  }
  return "";
}

class FakeTransport final : public Transport {
 public:
  // Queues a response for "POST /path" (the URL's path and query, without
  // the base). The last queued response for a route is reused once the
  // queue would run dry.
  void on(const std::string& route, long status, std::string body) {
    routes_[route].push_back(HttpResponse{status, std::move(body)});
  }
  void fail(const std::string& route, HttpError error) { failures_[route] = std::move(error); }
  // Forgets every scripted response and recorded request: for a table of
  // runs against one transport.
  void reset() {
    routes_.clear();
    failures_.clear();
    requests.clear();
  }

  HttpResult send(const HttpRequest& req, const HttpLimits& limits) override {
    requests.push_back(req);
    last_limits = limits;
    const std::string route = req.method + " " + pathOf(req.url);
    if (auto f = failures_.find(route); f != failures_.end()) return f->second;
    auto it = routes_.find(route);
    if (it == routes_.end() || it->second.empty()) {
      return HttpError{HttpFailure::Transport, "no scripted response for " + route};
    }
    HttpResponse r = it->second.front();
    if (it->second.size() > 1) it->second.pop_front();
    return r;
  }

  // The requests made to one route, in order.
  std::vector<HttpRequest> to(const std::string& route) const {
    std::vector<HttpRequest> out;
    for (const auto& r : requests) {
      if (r.method + " " + pathOf(r.url) == route) out.push_back(r);
    }
    return out;
  }

  std::vector<HttpRequest> requests;
  HttpLimits last_limits;

 private:
  static std::string pathOf(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    auto slash = url.find('/', scheme + 3);
    return slash == std::string::npos ? "/" : url.substr(slash);
  }

  std::map<std::string, std::deque<HttpResponse>> routes_;
  std::map<std::string, HttpError> failures_;
};

}  // namespace brivon::client
