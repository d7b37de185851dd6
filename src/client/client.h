// The service client: JSON over HTTPS with the service's identifying
// headers, unwrapping the response envelope {status, msg, data}.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "client/http.h"
#include "json/json.h"

namespace brivon::client {

// One answer of the service. The client reads the envelope only: what
// `Data` holds is for the caller to decode (cmd/shared/api reads it into
// the records of model/).
struct APIResponse {
  std::int64_t Status = 0;
  std::string Msg;
  // The envelope's `data` exactly as received; empty when absent.
  std::string Data;
};

class Client {
 public:
  // `transport` must outlive the client. Responses are capped at 64 MiB: a
  // larger body fails with "读取响应失败: 响应超过 67108864 字节上限".
  Client(std::string baseURL, std::string appID, std::string token, Transport& transport);

  // Every request fails before anything is sent when a header value (the
  // app ID or the token) holds a control character: "创建请求失败: 请求头
  // <name> 含有控制字符".
  //
  // A response is an envelope or the error "解析响应失败: " followed by the
  // body's first 512 bytes (never half a UTF-8 sequence) and, when more was
  // left off, "…(共 N 字节)" with the body's full size; a refusal (status
  // other than 1) is the error `msg`. Both texts are shown as one line:
  // control, bidi and malformed characters in them are text::displayValue's
  // stand-ins.
  //
  // POST BaseURL+path. With a body it is written compact; without one the
  // request is bodiless but still carries the Content-Type header.
  Result<APIResponse> post(const std::string& path, const std::optional<json::Value>& body) {
    return send(path, body ? &*body : nullptr);
  }
  Result<APIResponse> post(const std::string& path, const json::Value& body) {
    return send(path, &body);
  }
  Result<APIResponse> get(const std::string& path);

  // One exchange as the caller spells it, for a call outside the records
  // the commands know: the envelope, and the body's bytes as they came.
  struct RawAnswer {
    APIResponse envelope;
    std::string body;
  };
  // `method` "GET" or "POST" to BaseURL+path. A POST carries `body` exactly
  // as given (empty: none) with the Content-Type header; a GET carries
  // neither. Failures and refusals as post()'s.
  Result<RawAnswer> call(const std::string& method, const std::string& path,
                         const std::string& body);

  // Told of each answer as it arrives: the index of its body and what
  // post() would have returned.
  using AnswerSink = std::function<void(std::size_t index, Result<APIResponse> answer)>;

  // POST BaseURL+path once per body, up to `inFlight` requests under way at
  // once; `onAnswer` hears of each body's answer exactly once, in the order
  // they arrive, while the others may still be under way.
  void postEach(const std::string& path, const std::vector<json::Value>& bodies,
                std::size_t inFlight, const AnswerSink& onAnswer);

  const std::string& baseURL() const { return base_url_; }
  const std::string& appID() const { return app_id_; }
  const std::string& token() const { return token_; }
  void setToken(std::string token) { token_ = std::move(token); }

  // Added to the service's message when it refuses the token as expired or
  // invalid (an envelope status of 401, or HTTP status 401 with a refusal):
  // says where the token came from. Empty (the default): `msg` alone.
  void setRefusedTokenNote(std::string note) { refused_token_note_ = std::move(note); }

  // Test seam: the shipped commands always use the 30-second limit.
  void setTimeLimit(std::chrono::milliseconds total) { limits_.total = total; }

 private:
  // Bodies are written from where they stand, never copied: a value copy
  // recurses once per nesting level.
  Result<APIResponse> send(const std::string& path, const json::Value* body);
  Result<APIResponse> exchange(HttpRequest req);
  // The request with the service's headers, or why it cannot be sent.
  Result<HttpRequest> prepare(HttpRequest req) const;
  Result<APIResponse> answer(const HttpResult& result) const;
  HttpRequest postRequest(const std::string& path, const json::Value* body) const;

  std::string base_url_;
  std::string app_id_;
  std::string token_;
  std::string refused_token_note_;
  Transport& transport_;
  HttpLimits limits_;
};

// Decodes a response body as the envelope. Fails with the decoder's message
// when the body is not an envelope (status must be a JSON integer, msg a
// string or null). Keys match ignoring ASCII letter case; where one is
// given twice, the last wins.
Result<APIResponse> decodeEnvelope(const std::string& body);

}  // namespace brivon::client
