// The envelope {status, msg, data}: status and msg read into the response,
// data cut out as the bytes it stands as. What data holds is for the caller
// to decode; the client knows no records.
#include <cstdint>
#include <limits>
#include <optional>

#include "base/text.h"
#include "client/client.h"
#include "json/quick_reader.h"

namespace brivon::client {

namespace {

// The envelope's members. A key names one when it equals it ignoring ASCII
// letter case, as the service's decoder matches keys.
enum Member { kStatus, kMsg, kData, kOther };

Member memberOf(std::string_view key) {
  using text::equalIgnoringAsciiCase;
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

// The whole envelope in one pass of the quick reader, `data` skipped over
// and cut out. nullopt when the reader is not sure or a member is not the
// easy case (a wrong type, a member given twice): the document way then
// decides, with its messages.
std::optional<APIResponse> readEnvelopeQuickly(const std::string& body) {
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
        ok = reader.passValue(kDepth);
        if (ok) env.Data.assign(body, start, reader.pos() - start);
        break;
      }
      case kOther:
        ok = reader.passValue(kDepth);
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

Error mismatch(std::string_view jsonKind, std::string_view field, std::string_view type) {
  return Error{"json: cannot unmarshal " + std::string(jsonKind) + " into field APIResponse." +
               std::string(field) + " of type " + std::string(type)};
}

// The envelope through a document: any JSON the parser takes, with the
// decoder's rules for the two typed members (in document order, null leaves
// a member alone, a wrong JSON type is an error).
Result<APIResponse> readEnvelopeDocument(const std::string& body) {
  Result<json::Document> doc = json::parseDocument(body);
  if (!doc.ok()) return doc.error();
  APIResponse env;
  if (doc->is_null()) return env;
  if (!doc->is_object()) {
    return Error{"json: cannot unmarshal " + std::string(json::kindName(doc->type())) +
                 " into value of type APIResponse"};
  }
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    const json::Document& value = it.value();
    switch (memberOf(it.key())) {
      case kStatus:
        if (value.is_null()) break;
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() <=
                std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
          env.Status = static_cast<std::int64_t>(value.get<std::uint64_t>());
        } else if (value.is_number_integer() && !value.is_number_unsigned()) {
          env.Status = value.get<std::int64_t>();
        } else {
          return mismatch(json::kindName(value.type()), "status", "int64");
        }
        break;
      case kMsg:
        if (value.is_null()) break;
        if (!value.is_string()) return mismatch(json::kindName(value.type()), "msg", "string");
        env.Msg = value.get_ref<const std::string&>();
        break;
      case kData:
      case kOther:
        break;
    }
  }
  if (auto raw = json::rawMember(body, "data")) env.Data = std::string(*raw);
  return env;
}

}  // namespace

Result<APIResponse> decodeEnvelope(const std::string& body) {
  if (auto env = readEnvelopeQuickly(body)) return std::move(*env);
  return readEnvelopeDocument(body);
}

}  // namespace brivon::client
