/*
 * Keeps a bounded journal of answered requests and a list of stubs that can answer in their place.
 * Journal entries are stored as finished JSON text, so reading the journal only filters and joins
 * strings. Stubs are checked when added, then matched and used up one answer at a time. Journal
 * and Stubs each guard their state with their own mutex.
 */
#include "sandbox/admin/admin.h"

#include "sandbox/domain/body_reader.h"

namespace brivon::sandbox {

// The byte at the cut is the first one dropped, so the cut is clean when that byte starts a
// sequence. For "a中" and a limit of 2, index 2 is a continuation byte and index 1 the lead byte,
// giving 1.
std::size_t utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // Back off over continuation bytes (10xxxxxx) to the start of the
  // sequence the limit falls in; a stray run of them is cut where it is.
  std::size_t cut = maxBytes;
  // Three steps suffice because a UTF-8 sequence has at most three continuation bytes.
  for (int back = 0; back < 3 && cut > 0; ++back) {
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80) return cut;
    --cut;
  }
  // The loop leaves the last position it reached unchecked. A four-byte emoji cut at 3 arrives at
  // its lead byte and gives 0.
  return (static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80 ? cut : maxBytes;
}

// The body and response views must stay valid only during this call, as the kept parts are copied
// into the JSON.
void Journal::add(const JournalEntry& e) {
  const std::size_t bodyKept = utf8Prefix(e.body, kMaxKeptBytes);
  const std::size_t responseKept = utf8Prefix(e.response, kMaxKeptBytes);
  json::Value headers = json::Value::object();
  for (const auto& [name, value] : e.headers) headers[name] = value;
  const json::Value object = {{"time", e.time},
                              {"method", e.method},
                              {"path", e.target},
                              {"headers", std::move(headers)},
                              {"body", std::string(e.body.substr(0, bodyKept))},
                              {"bodySize", e.body.size()},
                              {"bodyTruncated", bodyKept < e.body.size()},
                              {"status", e.status},
                              {"response", std::string(e.response.substr(0, responseKept))},
                              {"responseSize", e.response.size()},
                              {"responseTruncated", responseKept < e.response.size()}};
  // The target is kept beside the text so that filtering need not parse JSON.
  Kept kept{e.target, std::make_shared<const std::string>(json::write(object))};
  std::lock_guard<std::mutex> lock(mu_);
  entries_.push_back(std::move(kept));
  while (entries_.size() > kCapacity) entries_.pop_front();
}

std::string Journal::toJsonText(const std::string& pathPrefix) const {
  std::vector<std::shared_ptr<const std::string>> picked;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Only pointers are copied under the lock; shared ownership keeps the texts alive if an entry
    // is dropped or cleared meanwhile.
    picked.reserve(entries_.size());
    for (const Kept& k : entries_) {
      // Searching from position 0 only makes this a prefix test, and an empty prefix matches every
      // entry.
      if (k.target.rfind(pathPrefix, 0) == 0) picked.push_back(k.json);
    }
  }
  // Two brackets and one byte per entry for commas, which is one more than needed unless nothing
  // was picked.
  std::size_t size = 2 + picked.size();
  for (const auto& p : picked) size += p->size();
  std::string out;
  out.reserve(size);
  out += '[';
  for (std::size_t i = 0; i < picked.size(); ++i) {
    if (i > 0) out += ',';
    out += *picked[i];
  }
  out += ']';
  return out;
}

void Journal::clear() {
  std::lock_guard<std::mutex> lock(mu_);
  entries_.clear();
}

// Checks come before the lock, so a refused definition uses up no id.
Result<std::int64_t> Stubs::add(const json::Value& definition) {
  if (!definition.is_object()) return Error{"桩定义应为JSON对象"};
  BodyReader r(definition);
  Stub s;
  s.path = r.text("path").value_or("");
  s.method = r.text("method", false).value_or("");
  s.status = static_cast<int>(r.integer("status", false).value_or(200));
  s.delayMs = static_cast<int>(r.integer("delayMs", false).value_or(0));
  s.times = r.integer("times", false).value_or(-1);
  const auto fault = r.text("fault", false);
  const auto body = r.text("body", false);
  const json::Value* envelope = r.member("envelope");
  if (!r.ok()) return Error{r.error()};
  if (s.path.empty() || s.path[0] != '/') return Error{"path 应以 / 开头"};
  if (s.status < 100 || s.status > 599) return Error{"status 应为 100 到 599 之间的HTTP状态码"};
  if (s.delayMs < 0 || s.delayMs > 120000) return Error{"delayMs 应在 0 到 120000 之间"};
  if (fault && *fault != "drop") return Error{"fault 只支持 \"drop\""};
  s.drop = fault.has_value();
  // An envelope wins over a body and keeps the default JSON content type.
  if (envelope != nullptr) {
    s.body = json::write(*envelope);
  } else if (body) {
    s.body = *body;
    if (const auto type = r.text("contentType", false)) s.contentType = *type;
  } else if (!s.drop && s.delayMs == 0 && s.status == 200) {
    // Refuses a stub that would do nothing but answer 200 with no content.
    return Error{"桩需要 body、envelope、status、delayMs 或 fault 之一"};
  }
  std::lock_guard<std::mutex> lock(mu_);
  s.id = nextId_++;
  stubs_.push_back(s);
  return s.id;
}

// Searches from the back so that a later stub overrides an earlier one for the same path, which
// must match in full.
std::optional<Stub> Stubs::take(const std::string& method, const std::string& path) {
  std::lock_guard<std::mutex> lock(mu_);
  for (auto it = stubs_.rbegin(); it != stubs_.rend(); ++it) {
    if (it->path != path || (!it->method.empty() && it->method != method)) continue;
    // Copied before the count drops, so the caller sees the number of answers left including this
    // one.
    Stub s = *it;
    // A reverse iterator's base points one element further on, hence the step before erasing. The
    // loop ends here, so the invalidated iterator is not used again.
    if (it->times > 0 && --it->times == 0) stubs_.erase(std::next(it).base());
    return s;
  }
  return std::nullopt;
}

json::Value Stubs::toJson() const {
  std::lock_guard<std::mutex> lock(mu_);
  json::Value out = json::Value::array();
  for (const Stub& s : stubs_) {
    out.push_back({{"id", s.id},
                   {"method", s.method},
                   {"path", s.path},
                   {"status", s.status},
                   {"body", s.body},
                   {"delayMs", s.delayMs},
                   {"fault", s.drop ? "drop" : ""},
                   {"times", s.times}});
  }
  return out;
}

// The id counter runs on, so ids from before a clear are not handed out again.
void Stubs::clear() {
  std::lock_guard<std::mutex> lock(mu_);
  stubs_.clear();
}

}  // namespace brivon::sandbox
