#include "sandbox/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "sandbox/backend.h"

namespace brivon::sandbox {
namespace {

using Clock = std::chrono::steady_clock;

// When the connection the worker thread is about to serve was accepted;
// set by StampedPool before each task.
thread_local Clock::time_point tAcceptedAt;

// Blocks SIGPIPE in the calling thread for good: one raised by a write
// stays pending, never delivered, and the write fails with EPIPE.
void blockSigpipe() {
  thread_local bool blocked = false;
  if (blocked) return;
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  blocked = pthread_sigmask(SIG_BLOCK, &pipe, nullptr) == 0;
}

// httplib's thread pool, with each task stamped when it is queued: a
// connection that waited in the queue has used up part of its deadline.
// Its workers never take SIGPIPE: a client gone away fails the write that
// finds it gone (OpenSSL's writes cannot ask for MSG_NOSIGNAL), also where
// the program has not ignored the signal.
class StampedPool : public httplib::TaskQueue {
 public:
  explicit StampedPool(std::size_t workers) : pool_(workers) {}

  void enqueue(std::function<void()> fn) override {
    pool_.enqueue([fn = std::move(fn), at = Clock::now()] {
      tAcceptedAt = at;
      blockSigpipe();
      fn();
    });
  }
  void shutdown() override { pool_.shutdown(); }

 private:
  httplib::ThreadPool pool_;
};

// Waits until `sock` is ready for `events` (or has failed or closed, which
// the next read or write reports), in slices, so that a stopping server
// (`listening` invalid) is noticed. False when `until` passes first. What
// is ready already is ready even after `until`: the deadline bounds the
// waiting, so a complete request that sat in the queue is still read.
bool waitUntil(socket_t sock, short events, Clock::time_point until,
               const std::atomic<socket_t>* listening) {
  for (;;) {
    if (listening != nullptr && *listening == INVALID_SOCKET) return false;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    const auto wait = std::clamp<std::int64_t>(left.count(), 0, 100);
    pollfd pfd{sock, events, 0};
    const int n = ::poll(&pfd, 1, static_cast<int>(wait));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
    if (n == 0 && left.count() <= 0) return false;
  }
}

std::string addressText(const sockaddr_storage& addr, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (addr.ss_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
    inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
    port = ntohs(a->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
    inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
    port = ntohs(a->sin6_port);
  }
  return text;
}

// A connection's bytes on their way: straight over the socket, or through
// TLS. No call waits: one that would have to returns kWouldBlock and sets
// `events` to what the socket must become ready for (a TLS read may first
// have to write, and a write to read).
class Channel {
 public:
  static constexpr ssize_t kWouldBlock = -2;

  virtual ~Channel() = default;

  // Whether bytes that have arrived are waiting here, where polling the
  // socket would not see them.
  virtual bool buffered() const = 0;
  // Up to `size` bytes: their count, 0 at the end of the stream, -1 on a
  // failure, or kWouldBlock.
  virtual ssize_t read(char* ptr, std::size_t size, short& events) = 0;
  // Some of the `size` bytes: their count, -1 on a failure, or kWouldBlock,
  // after which the same bytes must be offered again.
  virtual ssize_t write(const char* ptr, std::size_t size, short& events) = 0;
  // The connection is to close with no last word (no TLS close_notify):
  // the server closes an idle connection, which its client may be about to
  // reuse, and the client should see only the end of the stream.
  virtual void closeQuietly() {}
};

class PlainChannel final : public Channel {
 public:
  explicit PlainChannel(socket_t sock) : sock_(sock) {}

  bool buffered() const override { return false; }

  ssize_t read(char* ptr, std::size_t size, short& events) override {
    const ssize_t n = httplib::detail::read_socket(sock_, ptr, size, MSG_DONTWAIT);
    return n < 0 && wouldBlock() ? (events = POLLIN, kWouldBlock) : n;
  }

  ssize_t write(const char* ptr, std::size_t size, short& events) override {
    // MSG_NOSIGNAL: a client gone away is an error here, not SIGPIPE.
    const ssize_t n = httplib::detail::send_socket(sock_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    return n < 0 && wouldBlock() ? (events = POLLOUT, kWouldBlock) : n;
  }

 private:
  static bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

  socket_t sock_;
};

// TLS over a socket switched to non-blocking, so that neither a handshake
// nor a record trickled in a byte at a time can keep a call waiting.
class TlsChannel final : public Channel {
 public:
  TlsChannel(SSL_CTX* ctx, socket_t sock) : ssl_(SSL_new(ctx)) {
    const int flags = ::fcntl(sock, F_GETFL);
    if (ssl_ == nullptr || flags < 0 || ::fcntl(sock, F_SETFL, flags | O_NONBLOCK) != 0 ||
        SSL_set_fd(ssl_, sock) != 1) {
      failed_ = true;
    }
  }
  ~TlsChannel() override {
    if (ssl_ == nullptr) return;
    // One close_notify, if the socket takes it now; no waiting for the reply.
    if (accepted_) SSL_shutdown(ssl_);
    SSL_free(ssl_);
    ERR_clear_error();
  }
  TlsChannel(const TlsChannel&) = delete;
  TlsChannel& operator=(const TlsChannel&) = delete;

  // The handshake's next step: 1 once done, or -1 or kWouldBlock.
  ssize_t accept(short& events) {
    if (failed_) return -1;
    ERR_clear_error();
    const int r = SSL_accept(ssl_);
    if (r == 1) accepted_ = true;
    return r == 1 ? 1 : outcome(r, events);
  }

  bool buffered() const override { return SSL_pending(ssl_) > 0; }
  void closeQuietly() override { SSL_set_quiet_shutdown(ssl_, 1); }

  ssize_t read(char* ptr, std::size_t size, short& events) override {
    ERR_clear_error();
    const int r = SSL_read(ssl_, ptr, static_cast<int>(std::min<std::size_t>(size, INT_MAX)));
    return r > 0 ? r : outcome(r, events);
  }

  ssize_t write(const char* ptr, std::size_t size, short& events) override {
    ERR_clear_error();
    const int r = SSL_write(ssl_, ptr, static_cast<int>(std::min<std::size_t>(size, INT_MAX)));
    return r > 0 ? r : outcome(r, events);
  }

 private:
  // What a call that returned `r` <= 0 means.
  ssize_t outcome(int r, short& events) {
    switch (SSL_get_error(ssl_, r)) {
      case SSL_ERROR_WANT_READ:
        events = POLLIN;
        return kWouldBlock;
      case SSL_ERROR_WANT_WRITE:
        events = POLLOUT;
        return kWouldBlock;
      case SSL_ERROR_ZERO_RETURN:
        return 0;  // the client's close_notify
      default:
        // Failed (a bad record, a reset, an end without close_notify):
        // no close_notify of ours may follow.
        SSL_set_quiet_shutdown(ssl_, 1);
        ERR_clear_error();
        return -1;
    }
  }

  SSL* ssl_;
  bool failed_ = false;
  bool accepted_ = false;
};

// One request's reading and writing on a connection. Reads are buffered
// and, once the deadline has passed, fail as soon as they would have to
// wait, however steadily bytes arrive; writes have the server's write
// timeout, each.
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(socket_t sock, Channel& channel, const std::atomic<socket_t>& listening,
                 Clock::time_point deadline, Clock::duration writeTimeout)
      : sock_(sock),
        channel_(channel),
        listening_(listening),
        deadline_(deadline),
        writeTimeout_(writeTimeout) {}

  // Whether a read failed for want of bytes by the deadline (or because
  // the server is stopping).
  bool expired() const { return expired_; }

  bool is_readable() const override {
    if (off_ < len_ || channel_.buffered()) return true;
    if (waitUntil(sock_, POLLIN, deadline_, &listening_)) return true;
    expired_ = true;
    return false;
  }
  bool is_writable() const override {
    return waitUntil(sock_, POLLOUT, Clock::now() + writeTimeout_, nullptr);
  }

  ssize_t read(char* ptr, std::size_t size) override {
    if (off_ == len_) {
      if (size >= sizeof buf_) return readSome(ptr, size);
      const ssize_t n = readSome(buf_, sizeof buf_);
      if (n <= 0) return n;
      off_ = 0;
      len_ = static_cast<std::size_t>(n);
    }
    const std::size_t n = std::min(size, len_ - off_);
    std::memcpy(ptr, buf_ + off_, n);
    off_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, std::size_t size) override {
    for (;;) {
      short events = 0;
      const ssize_t n = channel_.write(ptr, size, events);
      if (n != Channel::kWouldBlock) return n;
      if (!waitUntil(sock_, events, Clock::now() + writeTimeout_, nullptr)) return -1;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
      ip = addressText(addr, port);
    }
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
      ip = addressText(addr, port);
    }
  }
  socket_t socket() const override { return sock_; }

 private:
  // What the channel gives, waiting for the socket no longer than the
  // deadline (already past, it reads only what has arrived).
  ssize_t readSome(char* ptr, std::size_t size) {
    for (;;) {
      short events = 0;
      const ssize_t n = channel_.read(ptr, size, events);
      if (n != Channel::kWouldBlock) return n;
      if (!waitUntil(sock_, events, deadline_, &listening_)) {
        expired_ = true;
        return -1;
      }
    }
  }

  socket_t sock_;
  Channel& channel_;
  const std::atomic<socket_t>& listening_;
  Clock::time_point deadline_;
  Clock::duration writeTimeout_;
  char buf_[4096];
  std::size_t off_ = 0;
  std::size_t len_ = 0;
  mutable bool expired_ = false;
};

}  // namespace

DeadlineServer::DeadlineServer(const ServerLimits& limits, std::optional<TlsIdentity> tls)
    : limits_(limits), tls_(std::move(tls)) {
  const std::size_t workers = limits.workers;
  new_task_queue = [workers] { return new StampedPool(workers); };
  set_payload_max_length(limits.maxBodyBytes);
  set_keep_alive_max_count(100000);
  // Replies go out in several writes; without this, delayed ACKs stall
  // every keep-alive exchange by tens of milliseconds.
  set_tcp_nodelay(true);
}

bool DeadlineServer::process_and_close_socket(socket_t sock) {
  const Clock::time_point accepted =
      tAcceptedAt == Clock::time_point{} ? Clock::now() : tAcceptedAt;
  const Clock::time_point firstDeadline = accepted + limits_.requestDeadline;
  const auto writeTimeout =
      std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_);
  bool ret = false;
  std::unique_ptr<Channel> channel;
  if (tls_) {
    // The handshake is part of the first request: it has its deadline.
    auto tls = std::make_unique<TlsChannel>(tls_->context(), sock);
    short events = 0;
    ssize_t r;
    while ((r = tls->accept(events)) == Channel::kWouldBlock &&
           waitUntil(sock, events, firstDeadline, &svr_sock_)) {
    }
    if (r == 1) channel = std::move(tls);
  } else {
    channel = std::make_unique<PlainChannel>(sock);
  }
  std::size_t left = channel ? keep_alive_max_count_ : 0;
  for (bool first = true; left > 0 && svr_sock_ != INVALID_SOCKET; first = false, --left) {
    // The first request must be in within the deadline of the accept;
    // later ones may keep the connection idle for the keep-alive time and
    // then have the deadline from their first byte.
    const Clock::time_point idleUntil =
        first ? firstDeadline : Clock::now() + limits_.keepAliveIdle;
    if (!channel->buffered() && !waitUntil(sock, POLLIN, idleUntil, &svr_sock_)) {
      channel->closeQuietly();
      break;
    }
    const Clock::time_point deadline =
        first ? firstDeadline : Clock::now() + limits_.requestDeadline;
    DeadlineStream strm(sock, *channel, svr_sock_, deadline, writeTimeout);
    bool closed = false;
    ret = process_request(strm, left == 1, closed, nullptr);
    // httplib answers a request cut short with 400 and would go on reading
    // the connection: a client that missed the deadline is done with.
    if (!ret || closed || strm.expired()) break;
  }
  channel.reset();  // TLS says goodbye before the socket closes
  ::shutdown(sock, SHUT_RDWR);
  httplib::detail::close_socket(sock);
  return ret;
}

HttpRequest toRequest(const httplib::Request& req) {
  HttpRequest r;
  r.method = req.method;
  r.path = req.path;
  const std::size_t q = req.target.find('?');
  if (q != std::string::npos) r.query = req.target.substr(q + 1);
  for (const auto& [name, value] : req.headers) {
    // httplib adds these itself; they were not sent.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
        name == "LOCAL_PORT") {
      continue;
    }
    r.headers.emplace_back(name, value);
  }
  r.body = req.body;
  return r;
}

void installRoutes(httplib::Server& server, Service& service) {
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    const std::string msg = res.status == 413 ? "请求体过大" : "请求无法处理";
    res.set_content(Envelope::fail(msg, res.status).text(), "application/json;charset=UTF-8");
  });
  auto handler = [&service](const httplib::Request& req, httplib::Response& res) {
    HttpReply reply = service.handle(toRequest(req));
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    res.status = reply.status;
    if (reply.drop) {
      // Promise a body and fail to produce it: the connection closes with
      // the response cut short.
      res.set_content_provider(64, "application/json",
                               [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    res.set_content(std::move(reply.body), reply.contentType.c_str());
  };
  server.Get(".*", handler);
  server.Post(".*", handler);
  server.Put(".*", handler);
  server.Delete(".*", handler);
  server.Patch(".*", handler);
}

}  // namespace brivon::sandbox
