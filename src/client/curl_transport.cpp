#include <curl/curl.h>

#include <mutex>

#include "base/text.h"
#include "client/http.h"

namespace brivon::client {

namespace {

struct Sink {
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
  sink->body.append(data, n);
  return n;
}

bool hasWebScheme(const std::string& url) {
  const std::string head = text::asciiLower(url.substr(0, 8));
  return head.rfind("https://", 0) == 0 || head.rfind("http://", 0) == 0;
}

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class CurlTransport final : public Transport {
 public:
  HttpResult send(const HttpRequest& req, const HttpLimits& limits) override {
    // curl would guess "http://" for an address without a scheme and send
    // the access token in the clear.
    if (!hasWebScheme(req.url)) {
      return HttpError{HttpFailure::BadRequest,
                       "unsupported protocol scheme in \"" + req.url + "\""};
    }
    globalInit();
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return HttpError{HttpFailure::BadRequest, "无法初始化 HTTP 客户端"};
    struct curl_slist* headers = nullptr;
    for (const auto& [name, value] : req.headers) {
      // "Name;" is curl's way to send a header with an empty value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      headers = curl_slist_append(headers, line.c_str());
    }
    // The service never wants curl's own additions.
    headers = curl_slist_append(headers, "Expect:");
    headers = curl_slist_append(headers, "Accept:");

    Sink sink;
    sink.cap = limits.max_body;
    char errbuf[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.max_redirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, nullptr);
    if (req.method == "POST") {
      curl_easy_setopt(curl, CURLOPT_POST, 1L);
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    } else if (req.method != "GET") {
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, req.method.c_str());
    }

    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    if (rc == CURLE_OK) return HttpResponse{status, std::move(sink.body)};
    std::string detail = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    std::string what = req.method + " \"" + req.url + "\": " + detail;
    switch (rc) {
      case CURLE_URL_MALFORMAT:
      case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpError{HttpFailure::BadRequest, what};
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
        if (status != 0 && (status < 300 || status >= 400)) {
          return HttpError{HttpFailure::Read, what};
        }
        return HttpError{HttpFailure::Transport, what};
      default:
        return HttpError{HttpFailure::Transport, what};
    }
  }
};

}  // namespace

std::unique_ptr<Transport> makeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace brivon::client
