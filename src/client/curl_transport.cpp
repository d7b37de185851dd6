#include <chrono>
#include <optional>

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
void setTrustedRoots(const CurlLibrary& lib, CURL* curl) {
  if (std::optional<std::string> file = platform::getEnv("SSL_CERT_FILE"); file && !file->empty()) {
    lib.easySetopt(curl, CURLOPT_CAINFO, file->c_str());
  }
  if (std::optional<std::string> dir = platform::getEnv("SSL_CERT_DIR"); dir && !dir->empty()) {
    lib.easySetopt(curl, CURLOPT_CAPATH, dir->c_str());
  }
}

bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

class CurlTransport final : public Transport {
 public:
  explicit CurlTransport(CurlLoader loader) : loader_(loader) {}

  HttpResult send(const HttpRequest& req, const HttpLimits& limits) override {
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
    CURL* curl = lib.easyInit();
    if (curl == nullptr) return HttpError{HttpFailure::BadRequest, "无法初始化 HTTP 客户端"};
    struct curl_slist* headers = nullptr;
    for (const auto& [name, value] : req.headers) {
      // "Name;" is curl's way to send a header with an empty value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      headers = lib.slistAppend(headers, line.c_str());
    }
    // The service never wants curl's own additions.
    headers = lib.slistAppend(headers, "Expect:");
    headers = lib.slistAppend(headers, "Accept:");

    Sink sink;
    sink.lib = &lib;
    sink.curl = curl;
    sink.cap = limits.maxBody;
    char errbuf[CURL_ERROR_SIZE] = {0};

    lib.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
    lib.easySetopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Redirects are followed below, where each target can be checked.
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    setTrustedRoots(lib, curl);
#if LIBCURL_VERSION_NUM >= 0x075500
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    lib.easySetopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    lib.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, nullptr);

    HttpResult result = follow(lib, curl, req, *origin, limits, sink, errbuf);
    lib.slistFreeAll(headers);
    lib.easyCleanup(curl);
    return result;
  }

 private:
  // Performs the exchange and every redirect it is allowed to follow, within
  // one time limit for all hops.
  static HttpResult follow(const CurlLibrary& lib, CURL* curl, const HttpRequest& req,
                           const Origin& origin, const HttpLimits& limits, Sink& sink,
                           char* errbuf) {
    const auto deadline = Clock::now() + limits.total;
    std::string url = req.url;
    std::string method = req.method;
    for (long hop = 0;; ++hop) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) {
        return HttpError{HttpFailure::Transport, method + " \"" + url + "\": 超时 (" +
                                                     std::to_string(limits.total.count()) + " ms)"};
      }
      lib.easySetopt(curl, CURLOPT_URL, url.c_str());
      lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
      if (method == "POST") {
        lib.easySetopt(curl, CURLOPT_POST, 1L);
        lib.easySetopt(curl, CURLOPT_POSTFIELDS, req.body.data());
        lib.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
      } else if (method == "GET") {
        lib.easySetopt(curl, CURLOPT_HTTPGET, 1L);
      } else {
        lib.easySetopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
      }
      sink.body.clear();
      errbuf[0] = '\0';

      const CURLcode rc = lib.easyPerform(curl);
      long status = 0;
      lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      if (rc != CURLE_OK) return failure(lib, rc, status, hop, method, url, sink, errbuf);

      char* location = nullptr;
      lib.easyGetinfo(curl, CURLINFO_REDIRECT_URL, &location);
      if (!isRedirect(status) || location == nullptr) {
        return HttpResponse{status, std::move(sink.body)};
      }
      const std::string target = location;
      const std::string where = method + " \"" + url + "\": ";
      if (hop >= limits.maxRedirects) {
        return HttpError{HttpFailure::Transport,
                         where + "重定向超过 " + std::to_string(limits.maxRedirects) + " 次"};
      }
      const std::optional<Origin> next =
          hasWebScheme(target) ? originOf(lib, target) : std::nullopt;
      if (!next) {
        return HttpError{HttpFailure::Transport,
                         where + "拒绝重定向到非 HTTP 地址 \"" + target + "\""};
      }
      if (limits.sameOriginRedirects && !mayRedirect(origin, *next)) {
        return HttpError{HttpFailure::Transport, where + "拒绝重定向到其他主机 \"" + target + "\""};
      }
      // As browsers do: 307 and 308 repeat the request, the others turn a
      // POST into a GET without the body.
      if (method == "POST" && status != 307 && status != 308) method = "GET";
      url = target;
    }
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
};

}  // namespace

std::unique_ptr<Transport> makeCurlTransport(CurlLoader loader) {
  return std::make_unique<CurlTransport>(loader);
}

std::unique_ptr<Transport> makeCurlTransport() { return makeCurlTransport(curlLibrary); }

}  // namespace brivon::client
