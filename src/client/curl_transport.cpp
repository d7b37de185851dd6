#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/text.h"
#include "client/curl_library.h"
#include "client/http.h"
#include "platform/platform.h"

namespace brivon::client {

namespace {

using Clock = std::chrono::steady_clock;

struct Sink {
  const CurlLibrary* lib = nullptr;
  CURL* curl = nullptr;
  std::string body;
  std::optional<std::size_t> cap;
  bool overflow = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->cap && sink->body.size() + n > *sink->cap) {
    sink->overflow = true;
    return 0;  // makes curl abort the transfer
  }
  if (sink->body.empty()) {
    // A large answer is received into one buffer, not into a string that
    // grows (and is copied) a dozen times on the way.
    curl_off_t announced = -1;
    sink->lib->easyGetinfo(sink->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced > 0 && (!sink->cap || static_cast<std::size_t>(announced) <= *sink->cap)) {
      sink->body.reserve(static_cast<std::size_t>(announced));
    }
  }
  sink->body.append(data, n);
  return n;
}

bool hasWebScheme(const std::string& url) {
  const std::string head = text::asciiLower(url.substr(0, 8));
  return head.rfind("https://", 0) == 0 || head.rfind("http://", 0) == 0;
}

// Scheme, host and port of an absolute URL, lower-cased, with the scheme's
// default port filled in.
struct Origin {
  std::string scheme;
  std::string host;
  std::string port;
};

std::optional<Origin> originOf(const CurlLibrary& lib, const std::string& url) {
  CURLU* u = lib.url();
  if (u == nullptr) return std::nullopt;
  std::optional<Origin> out;
  if (lib.urlSet(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (lib.urlGet(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        lib.urlGet(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        lib.urlGet(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      out = Origin{text::asciiLower(scheme), text::asciiLower(host), port};
    }
    lib.free(scheme);
    lib.free(host);
    lib.free(port);
  }
  lib.urlCleanup(u);
  return out;
}

// The same server, or an upgrade from http to https on the same host (at
// the https default port or the same port).
bool mayRedirect(const Origin& from, const Origin& to) {
  if (from.host != to.host) return false;
  if (from.scheme == to.scheme) return from.port == to.port;
  return from.scheme == "http" && to.scheme == "https" &&
         (to.port == "443" || to.port == from.port);
}

// Organisations behind an intercepting proxy trust their own root: as
// OpenSSL's tools do, SSL_CERT_FILE names the file of trusted certificates
// in place of the system's, and SSL_CERT_DIR a folder of them. They only
// choose what is trusted; the certificate is always verified.
struct TrustedRoots {
  std::string file;  // empty: the system's
  std::string dir;

  static TrustedRoots fromEnvironment() {
    return {platform::getEnv("SSL_CERT_FILE").value_or(""),
            platform::getEnv("SSL_CERT_DIR").value_or("")};
  }

  void apply(const CurlLibrary& lib, CURL* curl) const {
    if (!file.empty()) lib.easySetopt(curl, CURLOPT_CAINFO, file.c_str());
    if (!dir.empty()) lib.easySetopt(curl, CURLOPT_CAPATH, dir.c_str());
  }
};

bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

constexpr const char* kNoClient = "无法初始化 HTTP 客户端";

// One request on its way: the handle it uses and the hop it is at.
struct Transfer {
  std::size_t index = 0;  // of its request among those sent together
  const HttpRequest* req = nullptr;
  Origin origin;
  CURL* curl = nullptr;
  struct curl_slist* headers = nullptr;
  Sink sink;
  char errbuf[CURL_ERROR_SIZE] = {0};
  std::string url;
  std::string method;
  long hop = 0;
  Clock::time_point deadline;
};

// Every request goes through one multi handle, which owns the connections
// and keeps them for the next request to the same host; the share keeps the
// TLS sessions, so a second connection to a host resumes the first one's.
// Transfer handles are kept too (reset before each use) rather than made
// anew for every request.
class CurlTransport final : public Transport {
 public:
  explicit CurlTransport(CurlLoader loader) : loader_(loader) {}
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  ~CurlTransport() override {
    if (lib_ == nullptr) return;
    // Handles first: a share still in use cannot be cleaned up.
    for (CURL* curl : idle_) lib_->easyCleanup(curl);
    if (multi_ != nullptr) lib_->multiCleanup(multi_);
    if (share_ != nullptr) lib_->shareCleanup(share_);
  }

  HttpResult send(const HttpRequest& req, const HttpLimits& limits) override {
    std::optional<HttpResult> out;
    sendAll(std::span<const HttpRequest>(&req, 1), limits, 1,
            [&out](std::size_t, HttpResult r) { out = std::move(r); });
    return std::move(*out);
  }

  void sendAll(std::span<const HttpRequest> reqs, const HttpLimits& limits, std::size_t inFlight,
               const ResultSink& done) override {
    std::vector<bool> ended(reqs.size(), false);
    auto end = [&](std::size_t i, HttpResult r) {
      ended[i] = true;
      done(i, std::move(r));
    };
    // Stable addresses: curl holds pointers into each transfer.
    std::vector<std::unique_ptr<Transfer>> transfers(reqs.size());
    std::deque<std::size_t> waiting;
    for (std::size_t i = 0; i < reqs.size(); ++i) {
      std::optional<HttpError> refused = admit(reqs[i], i, transfers[i]);
      if (refused) {
        end(i, std::move(*refused));
      } else {
        waiting.push_back(i);
      }
    }
    if (waiting.empty()) return;
    const CurlLibrary& lib = *lib_;

    std::size_t active = 0;
    auto startWaiting = [&] {
      while (active < std::max<std::size_t>(inFlight, 1) && !waiting.empty()) {
        const std::size_t i = waiting.front();
        waiting.pop_front();
        Transfer& t = *transfers[i];
        std::optional<HttpError> e = begin(lib, t, limits);
        if (!e) e = startHop(lib, t, limits);
        if (e) {
          release(t);
          end(i, std::move(*e));
        } else {
          ++active;
        }
      }
    };
    while (!waiting.empty() || active > 0) {
      startWaiting();
      int running = 0;
      const CURLMcode mc = lib.multiPerform(multi_, &running);
      if (mc != CURLM_OK) {
        // The multi handle itself failed: every transfer not yet done fails.
        for (std::size_t i = 0; i < transfers.size(); ++i) {
          if (ended[i]) continue;
          Transfer& t = *transfers[i];
          if (t.curl != nullptr) lib.multiRemoveHandle(multi_, t.curl);
          release(t);
          end(i, HttpError{HttpFailure::Transport,
                           t.req->method + " \"" + t.req->url + "\": " + lib.multiStrerror(mc)});
        }
        break;
      }
      std::vector<std::pair<std::size_t, HttpResult>> finished;
      bool hopEnded = false;
      int queued = 0;
      while (CURLMsg* msg = lib.multiInfoRead(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        hopEnded = true;
        CURL* curl = msg->easy_handle;
        const CURLcode rc = msg->data.result;
        char* owner = nullptr;
        lib.easyGetinfo(curl, CURLINFO_PRIVATE, &owner);
        Transfer& t = *reinterpret_cast<Transfer*>(owner);
        lib.multiRemoveHandle(multi_, curl);
        std::optional<HttpResult> outcome = finishHop(lib, t, rc, limits);
        if (!outcome) continue;  // the next hop is under way
        release(t);
        --active;
        finished.emplace_back(t.index, std::move(*outcome));
      }
      if (!finished.empty() && !waiting.empty()) {
        // The next requests go out on the freed connections before the
        // answers are read: reading a page takes the time a request could
        // already be travelling.
        startWaiting();
        lib.multiPerform(multi_, &running);
      }
      for (auto& [i, outcome] : finished) end(i, std::move(outcome));
      // After a hop ended, the loop starts the next request before it waits.
      if (active > 0 && !hopEnded) lib.multiPoll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

 private:
  // The checks made before anything is sent, and the transfer that sends
  // the request when they pass.
  std::optional<HttpError> admit(const HttpRequest& req, std::size_t index,
                                 std::unique_ptr<Transfer>& out) {
    // curl would guess "http://" for an address without a scheme and send
    // the access token in the clear.
    if (!hasWebScheme(req.url)) {
      return HttpError{HttpFailure::BadRequest,
                       "unsupported protocol scheme in \"" + req.url + "\""};
    }
    const Result<const CurlLibrary*> loaded = loader_();
    if (!loaded.ok()) return HttpError{HttpFailure::Transport, loaded.message()};
    const CurlLibrary& lib = **loaded;
    const std::optional<Origin> origin = originOf(lib, req.url);
    if (!origin) {
      return HttpError{HttpFailure::BadRequest, req.method + " \"" + req.url + "\": 无效的地址"};
    }
    if (!setUp(lib)) return HttpError{HttpFailure::BadRequest, kNoClient};
    out = std::make_unique<Transfer>();
    out->index = index;
    out->req = &req;
    out->origin = *origin;
    return std::nullopt;
  }

  // The multi handle, the share and the trusted roots, set up at the first
  // request.
  bool setUp(const CurlLibrary& lib) {
    if (multi_ != nullptr) return true;
    lib_ = &lib;
    roots_ = TrustedRoots::fromEnvironment();
    multi_ = lib.multiInit();
    if (multi_ == nullptr) return false;
    lib.multiSetopt(multi_, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    share_ = lib.shareInit();
    if (share_ != nullptr) lib.shareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    return true;
  }

  // A handle for the transfer, with the options all its hops share.
  std::optional<HttpError> begin(const CurlLibrary& lib, Transfer& t, const HttpLimits& limits) {
    const HttpRequest& req = *t.req;
    CURL* curl = nullptr;
    if (!idle_.empty()) {
      curl = idle_.back();
      idle_.pop_back();
      lib.easyReset(curl);
    } else {
      curl = lib.easyInit();
    }
    if (curl == nullptr) return HttpError{HttpFailure::BadRequest, kNoClient};
    t.curl = curl;
    for (const auto& [name, value] : req.headers) {
      // "Name;" is curl's way to send a header with an empty value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      t.headers = lib.slistAppend(t.headers, line.c_str());
    }
    // The service never wants curl's own additions.
    t.headers = lib.slistAppend(t.headers, "Expect:");
    t.headers = lib.slistAppend(t.headers, "Accept:");
    t.sink.lib = &lib;
    t.sink.curl = curl;
    t.sink.cap = limits.maxBody;
    t.url = req.url;
    t.method = req.method;
    t.deadline = Clock::now() + limits.total;

    lib.easySetopt(curl, CURLOPT_PRIVATE, reinterpret_cast<char*>(&t));
    if (share_ != nullptr) lib.easySetopt(curl, CURLOPT_SHARE, share_);
    lib.easySetopt(curl, CURLOPT_HTTPHEADER, t.headers);
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &t.sink);
    lib.easySetopt(curl, CURLOPT_ERRORBUFFER, t.errbuf);
    // Redirects are followed below, where each target can be checked.
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    roots_.apply(lib, curl);
#if LIBCURL_VERSION_NUM >= 0x075500
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    lib.easySetopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    lib.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, nullptr);
    // HTTP/2 where the server offers it. Requests sent together share an
    // HTTP/2 connection once it is known to be one; they do not wait for a
    // connection still being made to say so (CURLOPT_PIPEWAIT), since over
    // HTTP/1.1 that holds back the very connections they need.
    lib.easySetopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    return std::nullopt;
  }

  // Sets the transfer off on its current hop, within what is left of its
  // time limit; an error when it cannot start.
  std::optional<HttpError> startHop(const CurlLibrary& lib, Transfer& t,
                                    const HttpLimits& limits) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - Clock::now());
    if (left.count() <= 0) {
      return HttpError{HttpFailure::Transport, t.method + " \"" + t.url + "\": 超时 (" +
                                                   std::to_string(limits.total.count()) + " ms)"};
    }
    CURL* curl = t.curl;
    lib.easySetopt(curl, CURLOPT_URL, t.url.c_str());
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    if (t.method == "POST") {
      lib.easySetopt(curl, CURLOPT_POST, 1L);
      lib.easySetopt(curl, CURLOPT_POSTFIELDS, t.req->body.data());
      lib.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(t.req->body.size()));
    } else if (t.method == "GET") {
      lib.easySetopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
      lib.easySetopt(curl, CURLOPT_CUSTOMREQUEST, t.method.c_str());
    }
    t.sink.body.clear();
    t.sink.overflow = false;
    t.errbuf[0] = '\0';
    if (const CURLMcode mc = lib.multiAddHandle(multi_, curl); mc != CURLM_OK) {
      return HttpError{HttpFailure::Transport,
                       t.method + " \"" + t.url + "\": " + lib.multiStrerror(mc)};
    }
    return std::nullopt;
  }

  // The outcome of a finished hop: the response, a failure, or nothing when
  // a redirect it may follow has set off the next hop.
  std::optional<HttpResult> finishHop(const CurlLibrary& lib, Transfer& t, CURLcode rc,
                                      const HttpLimits& limits) {
    long status = 0;
    lib.easyGetinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
    if (rc != CURLE_OK) return failure(lib, rc, status, t.hop, t.method, t.url, t.sink, t.errbuf);

    char* location = nullptr;
    lib.easyGetinfo(t.curl, CURLINFO_REDIRECT_URL, &location);
    if (!isRedirect(status) || location == nullptr) {
      return HttpResponse{status, std::move(t.sink.body)};
    }
    const std::string target = location;
    const std::string where = t.method + " \"" + t.url + "\": ";
    if (t.hop >= limits.maxRedirects) {
      return HttpError{HttpFailure::Transport,
                       where + "重定向超过 " + std::to_string(limits.maxRedirects) + " 次"};
    }
    const std::optional<Origin> next = hasWebScheme(target) ? originOf(lib, target) : std::nullopt;
    if (!next) {
      return HttpError{HttpFailure::Transport, where + "拒绝重定向到非 HTTP 地址 \"" + target + "\""};
    }
    if (limits.sameOriginRedirects && !mayRedirect(t.origin, *next)) {
      return HttpError{HttpFailure::Transport, where + "拒绝重定向到其他主机 \"" + target + "\""};
    }
    // As browsers do: 307 and 308 repeat the request, the others turn a
    // POST into a GET without the body.
    if (t.method == "POST" && status != 307 && status != 308) t.method = "GET";
    t.url = target;
    ++t.hop;
    if (std::optional<HttpError> e = startHop(lib, t, limits)) return HttpResult(std::move(*e));
    return std::nullopt;
  }

  // The transfer's handle goes back to the pool, its headers are freed.
  void release(Transfer& t) {
    if (t.headers != nullptr) lib_->slistFreeAll(t.headers);
    t.headers = nullptr;
    if (t.curl != nullptr) idle_.push_back(t.curl);
    t.curl = nullptr;
  }

  static HttpError failure(const CurlLibrary& lib, CURLcode rc, long status, long hop,
                           const std::string& method, const std::string& url, const Sink& sink,
                           const char* errbuf) {
    std::string detail = errbuf[0] ? errbuf : lib.easyStrerror(rc);
    std::string what = method + " \"" + url + "\": " + detail;
    switch (rc) {
      case CURLE_URL_MALFORMAT:
        // Only the address the user gave is theirs to get wrong.
        return HttpError{hop == 0 ? HttpFailure::BadRequest : HttpFailure::Transport, what};
      case CURLE_WRITE_ERROR:
        if (sink.overflow) {
          return HttpError{HttpFailure::Read,
                           "响应超过 " + std::to_string(*sink.cap) + " 字节上限"};
        }
        return HttpError{HttpFailure::Read, what};
      case CURLE_RECV_ERROR:
      case CURLE_PARTIAL_FILE:
      case CURLE_OPERATION_TIMEDOUT:
        // Once the final response has begun, a failure is one of reading
        // its body; before that (or between redirects) it is the exchange's.
        if (status != 0 && !isRedirect(status) && (status < 300 || status >= 400)) {
          return HttpError{HttpFailure::Read, what};
        }
        return HttpError{HttpFailure::Transport, what};
      default:
        // Includes an HTTP/0.9 reply (CURLE_UNSUPPORTED_PROTOCOL): the
        // scheme itself was checked before anything was sent.
        return HttpError{HttpFailure::Transport, what};
    }
  }

  CurlLoader loader_;
  const CurlLibrary* lib_ = nullptr;
  CURLM* multi_ = nullptr;
  CURLSH* share_ = nullptr;
  TrustedRoots roots_;  // read with the first request
  std::vector<CURL*> idle_;
};

}  // namespace

std::unique_ptr<Transport> makeCurlTransport(CurlLoader loader) {
  return std::make_unique<CurlTransport>(loader);
}

std::unique_ptr<Transport> makeCurlTransport() { return makeCurlTransport(curlLibrary); }

}  // namespace brivon::client
