// A stand-in for the hosted service on 127.0.0.1 (port chosen by the OS):
// tests script a response per route and read back every request exactly as
// it arrived.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <set>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brivon::testing {

struct RecordedRequest {
  std::string method;
  std::string target;                               // path with query, as sent
  std::multimap<std::string, std::string> headers;  // names as sent
  std::string body;
  int connection = 0;  // the client's port: one per connection

  bool has(const std::string& name) const {
    for (const auto& [k, v] : headers) {
      if (caseEqual(k, name)) return true;
    }
    return false;
  }
  std::string header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
      if (caseEqual(k, name)) return v;
    }
    return {};
  }

 private:
  static bool caseEqual(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(b[i]))) {
        return false;
      }
    }
    return true;
  }
};

struct ScriptedResponse {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  std::chrono::milliseconds delay{0};
};

// The service's envelope of a success carrying `data` (JSON text).
inline std::string okEnvelope(const std::string& data) {
  return R"({"status":1,"msg":"ok","data":)" + data + "}";
}

class FakeService {
 public:
  FakeService() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    // Headers and body go out as two writes: without this, a reused
    // connection waits for the client's delayed acknowledgement between them.
    server_.set_tcp_nodelay(true);
    // As a real service does, a connection serves many requests (the
    // library's default closes it after five).
    server_.set_keep_alive_max_count(1000);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeService() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Queues a response for "POST /path" or "GET /path?query". Once a route's
  // queue is down to one response, that one answers every later request.
  void on(const std::string& route, ScriptedResponse r) {
    std::lock_guard<std::mutex> lock(mu_);
    routes_[route].push_back(std::move(r));
  }
  // Answers requests to `route` whose body is exactly `body` with `r`,
  // before any response queued for the route alone.
  void onBody(const std::string& route, const std::string& body, ScriptedResponse r) {
    std::lock_guard<std::mutex> lock(mu_);
    routes_[route + "\n" + body].push_back(std::move(r));
  }
  void on(const std::string& route, const std::string& body, int status = 200) {
    on(route, ScriptedResponse{status, body});
  }
  // Envelope helpers.
  void ok(const std::string& route, const std::string& data) {
    on(route, okEnvelope(data));
  }
  // Answers `route` with `status` and a Location header.
  void redirect(const std::string& route, int status, const std::string& location) {
    std::lock_guard<std::mutex> lock(mu_);
    routes_[route] = {ScriptedResponse{status, "", "text/plain"}};
    locations_[route] = location;
  }
  void refuse(const std::string& route, const std::string& msg) {
    on(route, R"({"status":0,"msg":")" + msg + R"(","data":null})");
  }

  std::vector<RecordedRequest> requests() const {
    std::lock_guard<std::mutex> lock(mu_);
    return requests_;
  }
  // How many connections the requests so far came over.
  std::size_t connections() const {
    std::set<int> ports;
    for (const auto& r : requests()) ports.insert(r.connection);
    return ports.size();
  }

  // The most requests that were being answered at one time.
  int peakInFlight() const { return peak_; }

  std::vector<RecordedRequest> to(const std::string& route) const {
    std::vector<RecordedRequest> out;
    for (const auto& r : requests()) {
      if (r.method + " " + r.target == route) out.push_back(r);
    }
    return out;
  }

 private:
  void serve(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest rec;
    rec.method = req.method;
    rec.target = req.target;
    for (const auto& [k, v] : req.headers) {
      if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" || k == "LOCAL_PORT") {
        continue;  // added by the server library, not sent by the client
      }
      rec.headers.emplace(k, v);
    }
    rec.body = req.body;
    rec.connection = req.remote_port;
    const int now = ++in_flight_;
    for (int seen = peak_; now > seen && !peak_.compare_exchange_weak(seen, now);) {
    }
    ScriptedResponse r{404, R"({"status":404,"msg":"no route in fake service"})"};
    std::string location;
    {
      std::lock_guard<std::mutex> lock(mu_);
      requests_.push_back(rec);
      auto it = routes_.find(req.method + " " + req.target + "\n" + req.body);
      if (it == routes_.end()) it = routes_.find(req.method + " " + req.target);
      if (it == routes_.end()) it = routes_.find(req.method + " " + req.path);
      if (it != routes_.end() && !it->second.empty()) {
        r = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
        if (auto l = locations_.find(it->first); l != locations_.end()) location = l->second;
      }
    }
    if (r.delay.count() > 0) std::this_thread::sleep_for(r.delay);
    --in_flight_;
    res.status = r.status;
    if (!location.empty()) res.set_header("Location", location);
    res.set_content(r.body, r.content_type.c_str());
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mu_;
  std::map<std::string, std::deque<ScriptedResponse>> routes_;
  std::map<std::string, std::string> locations_;  // route -> Location
  std::vector<RecordedRequest> requests_;
  std::atomic<int> in_flight_{0};
  std::atomic<int> peak_{0};
};

}  // namespace brivon::testing
