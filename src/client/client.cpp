#include "client/client.h"

#include <utility>

#include "base/display_text.h"
#include "base/text.h"

namespace brivon::client {

namespace {

constexpr const char* kContentType = "application/json;charset=UTF-8";

// No answer of the service comes near this; a body without a length that
// never ends is cut off here rather than growing until memory runs out.
constexpr std::size_t kMaxResponseBytes = std::size_t{64} << 20;

// How much of a body that is not an envelope its message shows: enough to
// recognise a proxy's error page, not the whole page.
constexpr std::size_t kEchoedBodyBytes = 512;

// How the service refuses a token it does not (or no longer) accept, in
// the envelope's status or the HTTP status.
constexpr std::int64_t kTokenRefused = 401;

}  // namespace

Client::Client(std::string baseURL, std::string appID, std::string token, Transport& transport)
    : base_url_(std::move(baseURL)),
      app_id_(std::move(appID)),
      token_(std::move(token)),
      transport_(transport) {
  limits_.maxBody = kMaxResponseBytes;
}

HttpRequest Client::postRequest(const std::string& path, const json::Value* body) const {
  HttpRequest req{"POST", base_url_ + path, {}, {}};
  if (body) req.body = json::write(*body);
  req.headers.emplace_back("Content-Type", kContentType);
  return req;
}

Result<APIResponse> Client::send(const std::string& path, const json::Value* body) {
  return exchange(postRequest(path, body));
}

Result<APIResponse> Client::get(const std::string& path) {
  return exchange(HttpRequest{"GET", base_url_ + path, {}, {}});
}

Result<Client::RawAnswer> Client::call(const std::string& method, const std::string& path,
                                       const std::string& body) {
  HttpRequest req{method, base_url_ + path, {}, {}};
  if (method == "POST") {
    req.body = body;
    req.headers.emplace_back("Content-Type", kContentType);
  }
  Result<HttpRequest> ready = prepare(std::move(req));
  if (!ready.ok()) return ready.error();
  const HttpResult result = transport_.send(*ready, limits_);
  Result<APIResponse> envelope = answer(result);
  if (!envelope.ok()) return envelope.error();
  return RawAnswer{std::move(*envelope), result.response().body};
}

void Client::postEach(const std::string& path, const std::vector<json::Value>& bodies,
                      std::size_t inFlight, const AnswerSink& onAnswer) {
  std::vector<HttpRequest> requests;
  std::vector<std::size_t> carried;  // the body each request carries
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    Result<HttpRequest> req = prepare(postRequest(path, &bodies[i]));
    if (!req.ok()) {
      onAnswer(i, req.error());
      continue;
    }
    requests.push_back(std::move(*req));
    carried.push_back(i);
  }
  transport_.sendAll(requests, limits_, inFlight, [&](std::size_t k, HttpResult result) {
    onAnswer(carried[k], answer(result));
  });
}

Result<HttpRequest> Client::prepare(HttpRequest req) const {
  req.headers.emplace_back("Appid", app_id_);
  if (!token_.empty()) req.headers.emplace_back("Access-Token", token_);
  for (const auto& [name, value] : req.headers) {
    if (text::hasControlChar(value)) return Error{"创建请求失败: 请求头 " + name + " 含有控制字符"};
  }
  return req;
}

Result<APIResponse> Client::exchange(HttpRequest req) {
  Result<HttpRequest> ready = prepare(std::move(req));
  if (!ready.ok()) return ready.error();
  return answer(transport_.send(*ready, limits_));
}

Result<APIResponse> Client::answer(const HttpResult& result) const {
  if (!result.ok()) {
    const HttpError& e = result.error();
    switch (e.kind) {
      case HttpFailure::BadRequest:
        return Error{"创建请求失败: " + text::displayValue(e.message)};
      case HttpFailure::Read:
        return Error{"读取响应失败: " + text::displayValue(e.message)};
      case HttpFailure::Transport:
        return Error{"请求失败: " + text::displayValue(e.message)};
    }
  }
  const std::string& body = result.response().body;
  Result<APIResponse> envelope = decodeEnvelope(body);
  if (!envelope.ok()) {
    return Error{"解析响应失败: " + text::displayValue(text::excerpt(body, kEchoedBodyBytes))};
  }
  // The service's words become one line of the report, whatever they hold.
  if (envelope->Status != 1) {
    std::string message = text::displayValue(envelope->Msg);
    const bool tokenRefused = envelope->Status == kTokenRefused ||
                              result.response().status == kTokenRefused;
    if (tokenRefused && !token_.empty()) message += refused_token_note_;
    return Error{std::move(message)};
  }
  return envelope;
}

}  // namespace brivon::client
