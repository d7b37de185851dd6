// A bare TCP server on 127.0.0.1 for replies no HTTP library would send: it
// reads a request's head and answers every connection with fixed bytes, or
// with an endless stream, then closes.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <atomic>
#include <string>
#include <thread>

namespace brivon::testing {

namespace raw_socket {
#ifdef _WIN32
using Socket = SOCKET;
inline int waitReadable(Socket s, int ms) {
  WSAPOLLFD p{s, POLLRDNORM, 0};
  return ::WSAPoll(&p, 1, ms);
}
inline void closeSocket(Socket s) { ::closesocket(s); }
constexpr int kSendFlags = 0;
#else
using Socket = int;
inline int waitReadable(Socket s, int ms) {
  pollfd p{s, POLLIN, 0};
  return ::poll(&p, 1, ms);
}
inline void closeSocket(Socket s) { ::close(s); }
// A client that went away must fail the send, not raise SIGPIPE.
constexpr int kSendFlags = MSG_NOSIGNAL;
#endif
}  // namespace raw_socket

class RawServer {
 public:
  // `reply` is sent as is; with `endless`, `reply` is sent and then `filler`
  // over and over until the client goes away.
  explicit RawServer(std::string reply, bool endless = false, std::string filler = {})
      : reply_(std::move(reply)), endless_(endless), filler_(std::move(filler)) {
#ifdef _WIN32
    WSADATA wsa;
    ::WSAStartup(MAKEWORD(2, 2), &wsa);
#endif
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { loop(); });
  }
  ~RawServer() {
    stop_ = true;
    thread_.join();
    raw_socket::closeSocket(fd_);
#ifdef _WIN32
    ::WSACleanup();
#endif
  }
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int connections() const { return connections_; }

 private:
  void loop() {
    while (!stop_) {
      if (raw_socket::waitReadable(fd_, 50) <= 0) continue;
      const raw_socket::Socket c = ::accept(fd_, nullptr, nullptr);
      if (c == kNoSocket) continue;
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
      const auto n = ::recv(c, buf, sizeof buf, 0);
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
      // Winsock takes an int length; the replies here are small.
      const auto n = ::send(c, s.data() + done, static_cast<int>(s.size() - done),
                            raw_socket::kSendFlags);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  std::string reply_;
  bool endless_;
  std::string filler_;
#ifdef _WIN32
  static constexpr raw_socket::Socket kNoSocket = INVALID_SOCKET;
#else
  static constexpr raw_socket::Socket kNoSocket = -1;
#endif
  raw_socket::Socket fd_ = kNoSocket;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

}  // namespace brivon::testing
