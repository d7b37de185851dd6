#include <cstdint>
#include <limits>
#include <optional>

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

// The envelope's members, matched as the record decoder matches keys.
enum Member { kStatus, kMsg, kData, kOther };

Member memberOf(std::string_view key) {
  using model::detail::equalIgnoringAsciiCase;
  if (equalIgnoringAsciiCase(key, "status")) return kStatus;
  if (equalIgnoringAsciiCase(key, "msg")) return kMsg;
  if (equalIgnoringAsciiCase(key, "data")) return kData;
  return kOther;
}

// status: an integer literal; null leaves it 0.
bool readStatus(json::QuickReader& reader, std::int64_t& out) {
  if (reader.peek() == 'n') return reader.readLiteral("null");
  json::QuickReader::Number n;
  if (!reader.readNumber(n)) return false;
  if (n.kind == json::QuickReader::Number::Integer) {
    out = n.integer;
  } else if (n.kind == json::QuickReader::Number::Unsigned &&
             n.unsignedValue <= std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
    out = static_cast<std::int64_t>(n.unsignedValue);
  } else {
    return false;
  }
  return true;
}

// msg: a string; null leaves it empty.
bool readMsg(json::QuickReader& reader, std::string& out) {
  if (reader.peek() == 'n') return reader.readLiteral("null");
  std::string_view text;
  if (!reader.readString(text)) return false;
  out.assign(text);
  return true;
}

// The whole envelope in one pass of the quick reader, `data` offered to
// `readData` where it stands. nullopt when the reader is not sure or a
// member is not the easy case (a wrong type, a member given twice): the
// document way then decides, with its messages.
std::optional<APIResponse> readEnvelopeQuickly(const std::string& body,
                                               const DataReader* readData) {
  constexpr int kDepth = 1;  // inside the envelope object
  json::QuickReader reader(body);
  reader.skipSpace();
  if (!reader.consume('{')) return std::nullopt;
  APIResponse env;
  bool seen[kOther] = {};
  reader.skipSpace();
  bool more = !reader.consume('}');
  while (more) {
    reader.skipSpace();
    std::string_view key;
    if (!reader.readString(key)) return std::nullopt;
    const Member member = memberOf(key);
    reader.skipSpace();
    if (!reader.consume(':')) return std::nullopt;
    reader.skipSpace();
    if (member != kOther) {
      if (seen[member]) return std::nullopt;
      seen[member] = true;
    }
    bool ok = false;
    switch (member) {
      case kStatus:
        ok = readStatus(reader, env.Status);
        break;
      case kMsg:
        ok = readMsg(reader, env.Msg);
        break;
      case kData: {
        const std::size_t start = reader.pos();
        env.DataRead = readData && (*readData)(reader, kDepth);
        if (env.DataRead) {
          ok = true;  // the reader has it all; no copy of the text is kept
        } else {
          reader.seek(start);
          ok = reader.skipValue(kDepth);
          env.Data.assign(body, start, reader.pos() - start);
        }
        break;
      }
      case kOther:
        ok = reader.skipValue(kDepth);
        break;
    }
    if (!ok) return std::nullopt;
    reader.skipSpace();
    if (reader.consume('}')) break;
    if (!reader.consume(',')) return std::nullopt;
  }
  reader.skipSpace();
  if (!reader.atEnd()) return std::nullopt;
  return env;
}

}  // namespace

Result<APIResponse> decodeEnvelope(const std::string& body, const DataReader* readData) {
  if (auto env = readEnvelopeQuickly(body, readData)) return std::move(*env);
  EnvelopeHead head;
  if (Status s = model::decodeInto(body, head); !s.ok()) return s.error();
  APIResponse env{head.Status, std::move(head.Msg), {}};
  if (auto raw = json::rawMember(body, "data")) env.Data = std::string(*raw);
  return env;
}

}  // namespace brivon::client
