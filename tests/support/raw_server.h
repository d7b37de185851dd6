// A bare TCP server on 127.0.0.1 for replies no HTTP library would send: it
// reads a request's head and answers every connection with fixed bytes, or
// with an endless stream, then closes. A test that includes this links
// brivon_test_system.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <utility>

#include "support/raw_socket.h"

namespace brivon::testing {

class RawServer {
 public:
  // `reply` is sent as is; with `endless`, `reply` is sent and then `filler`
  // over and over until the client goes away.
  explicit RawServer(std::string reply, bool endless = false, std::string filler = {})
      : reply_(std::move(reply)), endless_(endless), filler_(std::move(filler)) {
    raw_socket::startLibrary();
    fd_ = raw_socket::listenOnLoopback(port_);
    thread_ = std::thread([this] { loop(); });
  }
  ~RawServer() {
    stop_ = true;
    thread_.join();
    raw_socket::closeSocket(fd_);
    raw_socket::stopLibrary();
  }
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int connections() const { return connections_; }

 private:
  void loop() {
    while (!stop_) {
      if (raw_socket::waitReadable(fd_, 50) <= 0) continue;
      const raw_socket::Socket c = raw_socket::acceptOne(fd_);
      if (c == raw_socket::kNoSocket) continue;
      ++connections_;
      serve(c);
      raw_socket::closeSocket(c);
    }
  }

  void serve(raw_socket::Socket c) {
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      if (raw_socket::waitReadable(c, 2000) <= 0) return;
      const long n = raw_socket::receive(c, buf, sizeof buf);
      if (n <= 0) return;
      head.append(buf, static_cast<std::size_t>(n));
    }
    if (!sendAll(c, reply_)) return;
    while (endless_ && !stop_) {
      if (!sendAll(c, filler_)) return;
    }
  }

  static bool sendAll(raw_socket::Socket c, const std::string& s) {
    std::size_t done = 0;
    while (done < s.size()) {
      const long n = raw_socket::sendSome(c, s.data() + done, s.size() - done);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  std::string reply_;
  bool endless_;
  std::string filler_;
  raw_socket::Socket fd_ = raw_socket::kNoSocket;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

}  // namespace brivon::testing
