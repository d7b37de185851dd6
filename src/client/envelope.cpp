#include "client/client.h"
#include "model/record.h"

namespace brivon::client {

namespace {

// The envelope's typed members; `data` stays raw and is cut out of the
// body separately.
struct EnvelopeHead {
  std::int64_t Status = 0;
  std::string Msg;

  static constexpr std::string_view kRecordName = "APIResponse";
  static constexpr auto kFields = std::make_tuple(model::field("status", &EnvelopeHead::Status),
                                                  model::field("msg", &EnvelopeHead::Msg));
};

}  // namespace

Result<APIResponse> decodeEnvelope(const std::string& body) {
  EnvelopeHead head;
  if (Status s = model::decodeInto(body, head); !s.ok()) return s.error();
  APIResponse env{head.Status, std::move(head.Msg), {}};
  if (auto raw = json::rawMember(body, "data")) env.Data = std::string(*raw);
  return env;
}

}  // namespace brivon::client
