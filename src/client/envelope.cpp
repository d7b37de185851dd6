#include <limits>

#include "base/text.h"
#include "client/client.h"

namespace brivon::client {

Result<APIResponse> decodeEnvelope(const std::string& body) {
  Result<json::Document> doc = json::parseDocument(body);
  if (!doc.ok()) return doc.error();
  APIResponse env;
  if (doc->is_null()) return env;
  if (!doc->is_object()) {
    return Error{std::string("json: cannot unmarshal ") + doc->type_name() +
                 " into a response envelope"};
  }
  for (const auto& [key, value] : doc->items()) {
    const std::string k = text::asciiLower(key);
    if (k == "status") {
      if (value.is_null()) continue;
      if (value.is_number_integer() && !value.is_number_unsigned()) {
        env.Status = value.get<std::int64_t>();
      } else if (value.is_number_unsigned() &&
                 value.get<std::uint64_t>() <=
                     static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        env.Status = static_cast<std::int64_t>(value.get<std::uint64_t>());
      } else {
        return Error{"json: cannot unmarshal " + std::string(json::kindName(value.type())) +
                     " into envelope field status of type int64"};
      }
    } else if (k == "msg") {
      if (value.is_null()) continue;
      if (!value.is_string()) {
        return Error{std::string("json: cannot unmarshal ") + value.type_name() +
                     " into envelope field msg of type string"};
      }
      env.Msg = value.get<std::string>();
    }
  }
  if (auto raw = json::rawMember(body, "data")) env.Data = std::string(*raw);
  return env;
}

}  // namespace brivon::client
