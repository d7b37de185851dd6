#include "sandbox/http/server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "sandbox/domain/backend.h"

namespace brivon::sandbox {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kJson = "application/json;charset=UTF-8";

// Where a connection is in its life; the server cuts it when `until`
// passes while it reads a request or idles.
enum class Phase { Reading, Answering, Idle };

struct Connection {
  int fd = -1;
  Phase phase = Phase::Reading;
  Clock::time_point until;
  bool firstRequest = true;
  bool overLimit = false;  // answered 503 and closed
  bool cut = false;
};

// One request on its way in and out.
struct Request {
  std::string target;  // as sent: the path, then "?" and the query
  std::string body;
  bool started = false;
  bool tooLarge = false;  // the body passed the cap; the rest is dropped
  bool refused = false;   // answered already
  bool resumed = false;   // a delayed reply whose time has come
  HttpReply reply;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool sameName(const char* a, const char* b) { return ::strcasecmp(a, b) == 0; }

MHD_Result queue(MHD_Connection* conn, int status, const std::string& body,
                 const std::string& contentType, bool close) {
  MHD_Response* r = MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()),
                                                    MHD_RESPMEM_MUST_COPY);
  if (r == nullptr) return MHD_NO;
  MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, contentType.c_str());
  if (close) MHD_add_response_header(r, MHD_HTTP_HEADER_CONNECTION, "close");
  const MHD_Result queued = MHD_queue_response(conn, static_cast<unsigned>(status), r);
  MHD_destroy_response(r);
  return queued;
}

// A refusal in the sandbox's envelope; the connection closes after it.
MHD_Result refuse(MHD_Connection* conn, int status, const std::string& message) {
  return queue(conn, status, Envelope::fail(message, status).text(), kJson, true);
}

// Promises a body and fails to produce it: the connection closes with the
// response cut short.
MHD_Result queueDrop(MHD_Connection* conn, int status) {
  MHD_Response* r = MHD_create_response_from_callback(
      64, 64, [](void*, std::uint64_t, char*, std::size_t) -> ssize_t {
        return MHD_CONTENT_READER_END_WITH_ERROR;
      },
      nullptr, nullptr);
  if (r == nullptr) return MHD_NO;
  MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
  const MHD_Result queued = MHD_queue_response(conn, static_cast<unsigned>(status), r);
  MHD_destroy_response(r);
  return queued;
}

// What the request's headers say about its framing.
struct Framing {
  std::vector<std::string> lengths;  // every Content-Length value
  bool transferEncoding = false;
  std::size_t headBytes = 0;  // header lines, with their line ends
  std::vector<std::pair<std::string, std::string>> headers;
};

MHD_Result collectHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto* f = static_cast<Framing*>(cls);
  const std::string v = value == nullptr ? "" : value;
  if (sameName(key, MHD_HTTP_HEADER_CONTENT_LENGTH)) f->lengths.push_back(v);
  if (sameName(key, MHD_HTTP_HEADER_TRANSFER_ENCODING)) f->transferEncoding = true;
  f->headBytes += std::strlen(key) + v.size() + 4;  // ": " and CRLF
  f->headers.emplace_back(key, v);
  return MHD_YES;
}

// A listening socket on 127.0.0.1:`port`, or why not.
Result<int> listenOn(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return Error{std::strerror(errno)};
  const int on = 1;
  // A restart may take the port over from connections still closing.
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 512) != 0) {
    const int err = errno;
    ::close(fd);
    return Error{err == EADDRINUSE ? "端口已被占用" : std::strerror(err)};
  }
  return fd;
}

int boundPort(int fd) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return -1;
  return ntohs(addr.sin_port);
}

// Room for `files` descriptors, as far as the hard limit allows.
void raiseFileLimit(rlim_t files) {
  rlimit lim{};
  if (::getrlimit(RLIMIT_NOFILE, &lim) != 0 || lim.rlim_cur >= files) return;
  lim.rlim_cur = lim.rlim_max == RLIM_INFINITY ? files : std::min(files, lim.rlim_max);
  ::setrlimit(RLIMIT_NOFILE, &lim);
}

}  // namespace

std::string decodePath(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size() && hexDigit(path[i + 1]) >= 0 &&
        hexDigit(path[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(path[i + 1]) * 16 + hexDigit(path[i + 2]));
      i += 2;
    } else {
      out += path[i];
    }
  }
  return out;
}

class HttpServer::Engine {
 public:
  Engine(const ServerLimits& limits, std::optional<TlsIdentity> tls)
      : limits_(limits), tls_(std::move(tls)) {}
  ~Engine() {
    stop();
    if (listenFd_ >= 0) ::close(listenFd_);
  }

  Result<int> listen(int port) {
    if (listenFd_ >= 0) return Error{"已在监听"};
    Result<int> listening = listenOn(port);
    if (!listening) return listening.error();
    listenFd_ = *listening;
    return boundPort(listenFd_);
  }

  Status serve(Service& service) {
    if (listenFd_ < 0 || daemon_ != nullptr) return Error{"没有可用的监听端口"};
    service_ = &service;
    const int fd = listenFd_;

    const std::size_t overflow = std::max<std::size_t>(16, limits_.maxConnections / 16);
    // libmicrohttpd shares its limit out among the threads; each may take
    // them all, the 503 being this server's, counted over all threads.
    const std::size_t engineLimit = (limits_.maxConnections + overflow) * limits_.workers;
    raiseFileLimit(static_cast<rlim_t>(limits_.maxConnections + overflow + 64));
    const auto idleSeconds = std::chrono::ceil<std::chrono::seconds>(limits_.keepAliveIdle +
                                                                     limits_.requestDeadline);

    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
    if (tls_) flags |= MHD_USE_TLS;
    // The engine's threads never take SIGPIPE: a client gone away fails
    // the write that finds it gone, also where the program has not
    // ignored the signal. They inherit the mask of the thread starting
    // them.
    sigset_t pipe, before;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    std::vector<MHD_OptionItem> options = {
        {MHD_OPTION_LISTEN_SOCKET, fd, nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, static_cast<intptr_t>(std::max<std::size_t>(1, limits_.workers)),
         nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(engineLimit), nullptr},
        // A head is read into this; one too large for it is refused by the
        // engine itself (431), one that fits by the check in begin().
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT,
         static_cast<intptr_t>(2 * limits_.maxHeadBytes), nullptr},
        // Only a backstop (a client that stops reading its answer): the
        // deadlines and the idle time are kept by the watch below.
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(idleSeconds.count() + 1), nullptr},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Engine::onConnection), this},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Engine::onCompleted), this},
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&Engine::onRequestLine), this},
    };
    if (tls_) {
      options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(tls_->keyPem().c_str())});
      options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(tls_->certPem().c_str())});
      options.push_back({MHD_OPTION_HTTPS_PRIORITIES, 0,
                         const_cast<char*>("NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2")});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});
    daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &Engine::onRequest, this,
                               MHD_OPTION_ARRAY, options.data(), MHD_OPTION_END);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (daemon_ == nullptr) return Error{tls_ ? "无法以该证书和私钥提供 HTTPS" : "无法启动 HTTP 服务"};
    watch_ = std::thread([this] { watch(); });
    return {};
  }

  void stop() {
    if (daemon_ == nullptr) return;
    std::vector<MHD_Connection*> waiting;
    {
      std::lock_guard lock(mu_);
      stopping_ = true;
      for (const auto& [at, conn] : delayed_) waiting.push_back(conn);
      delayed_.clear();
    }
    wake_.notify_all();
    watch_.join();
    // No connection may stay suspended when the engine stops.
    for (MHD_Connection* conn : waiting) MHD_resume_connection(conn);
    // The listening socket is ours: taken back from the engine before it
    // stops, so that it is closed once, here.
    const MHD_socket listening = MHD_quiesce_daemon(daemon_);
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    if (listening != MHD_INVALID_SOCKET && listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
  }

 private:
  static Connection* connectionOf(MHD_Connection* conn) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(conn, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info == nullptr ? nullptr : static_cast<Connection*>(info->socket_context);
  }

  static void onConnection(void* cls, MHD_Connection* conn, void** socketContext,
                           MHD_ConnectionNotificationCode code) {
    auto* self = static_cast<Engine*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      auto* c = new Connection;
      const MHD_ConnectionInfo* info = MHD_get_connection_info(conn, MHD_CONNECTION_INFO_CONNECTION_FD);
      c->fd = info == nullptr ? -1 : info->connect_fd;
      c->until = Clock::now() + self->limits_.requestDeadline;
      std::lock_guard lock(self->mu_);
      c->overLimit = self->connections_.size() >= self->limits_.maxConnections;
      self->connections_.insert(c);
      *socketContext = c;
    } else if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
      // Called before the socket is closed: once out of the set, the
      // watch never touches its descriptor again.
      auto* c = static_cast<Connection*>(*socketContext);
      if (c == nullptr) return;
      {
        std::lock_guard lock(self->mu_);
        self->connections_.erase(c);
      }
      delete c;
      *socketContext = nullptr;
    }
  }

  // The request line is in: a later request's deadline starts now.
  static void* onRequestLine(void* cls, const char* uri, MHD_Connection* conn) {
    auto* self = static_cast<Engine*>(cls);
    if (Connection* c = connectionOf(conn)) {
      std::lock_guard lock(self->mu_);
      if (!c->firstRequest) c->until = Clock::now() + self->limits_.requestDeadline;
      c->firstRequest = false;
      c->phase = Phase::Reading;
    }
    auto* r = new Request;
    r->target = uri == nullptr ? "" : uri;
    return r;
  }

  static void onCompleted(void* cls, MHD_Connection* conn, void** requestContext,
                          MHD_RequestTerminationCode) {
    auto* self = static_cast<Engine*>(cls);
    delete static_cast<Request*>(*requestContext);
    *requestContext = nullptr;
    if (Connection* c = connectionOf(conn)) {
      std::lock_guard lock(self->mu_);
      c->phase = Phase::Idle;
      c->until = Clock::now() + self->limits_.keepAliveIdle;
    }
  }

  static MHD_Result onRequest(void* cls, MHD_Connection* conn, const char* url, const char* method,
                              const char*, const char* upload, std::size_t* uploadSize,
                              void** requestContext) {
    auto* self = static_cast<Engine*>(cls);
    auto* r = static_cast<Request*>(*requestContext);
    if (r == nullptr) {
      r = new Request;
      r->target = url == nullptr ? "" : url;
      *requestContext = r;
    }
    if (!r->started) {
      r->started = true;
      r->refused = self->refuses(conn, method, *r);
      return MHD_YES;
    }
    if (r->refused) {  // the answer is out; the rest is not read
      *uploadSize = 0;
      return MHD_YES;
    }
    if (*uploadSize > 0) {
      if (!r->tooLarge && r->body.size() + *uploadSize > self->limits_.maxBodyBytes) {
        r->tooLarge = true;
        r->body.clear();
        r->body.shrink_to_fit();
        *uploadSize = 0;
        // Refused as soon as it is known, when the engine allows it here;
        // else at the end of the body.
        r->refused = refused(conn, 413, "请求体过大");
        return MHD_YES;
      }
      if (!r->tooLarge) r->body.append(upload, *uploadSize);
      *uploadSize = 0;
      return MHD_YES;
    }
    // The whole request is in.
    self->setPhase(conn, Phase::Answering);
    if (r->tooLarge) return refuse(conn, 413, "请求体过大");
    if (r->resumed) return self->answer(conn, r->reply);
    return self->handle(conn, method, *r);
  }

  // The checks on a request's head, before any of its body is read: true
  // when it is refused (the refusal queued).
  bool refuses(MHD_Connection* conn, const char* method, Request& r) {
    Framing f;
    MHD_get_connection_values(conn, MHD_HEADER_KIND, &collectHeader, &f);
    bool overLimit = false;
    if (Connection* c = connectionOf(conn)) {
      std::lock_guard lock(mu_);
      overLimit = c->overLimit;
    }
    if (overLimit) return refused(conn, 503, "连接数已达上限，请稍后再试");
    const std::size_t head = std::strlen(method) + r.target.size() + 13 + f.headBytes;
    if (head > limits_.maxHeadBytes) return refused(conn, 431, "请求头过大");
    bool conflicting = f.transferEncoding && !f.lengths.empty();
    for (const std::string& v : f.lengths) conflicting = conflicting || v != f.lengths.front();
    if (conflicting) return refused(conn, 400, "请求的长度信息相互矛盾");
    if (!f.lengths.empty()) {
      const std::string& v = f.lengths.front();
      if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789") != std::string::npos) {
        return refused(conn, 400, "请求的长度信息无效");
      }
      if (std::stoull(v) > limits_.maxBodyBytes) return refused(conn, 413, "请求体过大");
    }
    return false;
  }

  // Queues the refusal; false only when it could not be queued, the
  // request then going on to be read (and the refusal made at its end).
  static bool refused(MHD_Connection* conn, int status, const std::string& message) {
    return refuse(conn, status, message) == MHD_YES;
  }

  MHD_Result handle(MHD_Connection* conn, const char* method, Request& r) {
    HttpRequest req;
    req.method = method;
    const std::size_t q = r.target.find('?');
    req.path = decodePath(r.target.substr(0, q));
    if (q != std::string::npos) req.query = r.target.substr(q + 1);
    Framing f;
    MHD_get_connection_values(conn, MHD_HEADER_KIND, &collectHeader, &f);
    req.headers = std::move(f.headers);
    req.body = std::move(r.body);
    HttpReply reply = service_->handle(req);
    if (reply.delayMs <= 0) return answer(conn, reply);
    // A delayed answer waits without holding the thread: the connection
    // is suspended and the watch resumes it when its time comes.
    r.reply = std::move(reply);
    r.resumed = true;
    MHD_suspend_connection(conn);
    {
      std::lock_guard lock(mu_);
      if (!stopping_) {
        delayed_.emplace_back(Clock::now() + std::chrono::milliseconds(r.reply.delayMs), conn);
        return MHD_YES;
      }
    }
    MHD_resume_connection(conn);
    return MHD_YES;
  }

  static MHD_Result answer(MHD_Connection* conn, const HttpReply& reply) {
    if (reply.drop) return queueDrop(conn, reply.status);
    return queue(conn, reply.status, reply.body, reply.contentType, false);
  }

  void setPhase(MHD_Connection* conn, Phase phase) {
    if (Connection* c = connectionOf(conn)) {
      std::lock_guard lock(mu_);
      c->phase = phase;
    }
  }

  // Cuts the connections whose request is late or whose idle time is up,
  // and resumes the delayed answers whose time has come.
  void watch() {
    std::unique_lock lock(mu_);
    while (!stopping_) {
      const Clock::time_point now = Clock::now();
      for (Connection* c : connections_) {
        if (c->cut || c->phase == Phase::Answering || now < c->until || c->fd < 0) continue;
        // The engine sees the end of the stream and closes the
        // connection; its descriptor is still open while it is listed.
        ::shutdown(c->fd, SHUT_RDWR);
        c->cut = true;
      }
      std::vector<MHD_Connection*> due;
      auto late = std::partition(delayed_.begin(), delayed_.end(),
                                 [now](const auto& d) { return d.first > now; });
      for (auto it = late; it != delayed_.end(); ++it) due.push_back(it->second);
      delayed_.erase(late, delayed_.end());
      if (!due.empty()) {
        lock.unlock();
        for (MHD_Connection* conn : due) MHD_resume_connection(conn);
        lock.lock();
      }
      wake_.wait_for(lock, std::chrono::milliseconds(20));
    }
  }

  Service* service_ = nullptr;
  const ServerLimits limits_;
  const std::optional<TlsIdentity> tls_;
  MHD_Daemon* daemon_ = nullptr;
  int listenFd_ = -1;
  std::thread watch_;

  std::mutex mu_;  // guards everything below
  std::condition_variable wake_;
  bool stopping_ = false;
  std::unordered_set<Connection*> connections_;
  std::vector<std::pair<Clock::time_point, MHD_Connection*>> delayed_;
};

HttpServer::HttpServer(const ServerLimits& limits, std::optional<TlsIdentity> tls)
    : engine_(std::make_unique<Engine>(limits, std::move(tls))) {}

HttpServer::~HttpServer() = default;

Result<int> HttpServer::listen(int port) { return engine_->listen(port); }

Status HttpServer::serve(Service& service) { return engine_->serve(service); }

void HttpServer::stop() { engine_->stop(); }

}  // namespace brivon::sandbox
