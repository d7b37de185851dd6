// Feeds arbitrary bytes to everything that reads a service response: the
// envelope, the raw data span, generic values and the records. Records are
// decoded both ways, streamed and through a document, and wherever the
// streaming decoder finishes the two must agree; so must the activity list
// read from an envelope's data and read through a document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/client.h"
#include "json/json.h"
#include "model/activity_list.h"
#include "model/records.h"

namespace {

using namespace brivon;

template <class T>
std::string asJson(const T& v) {
  if constexpr (model::Record<T>) {
    return model::toJson(v);
  } else {
    std::string out;
    for (const auto& item : v) out += model::toJson(item) + ",";
    return out;
  }
}

template <class T>
void decodeBothWays(const std::string& text) {
  T streamed{};
  const bool finished = model::detail::decodeStreaming(text, streamed);
  T documented{};
  Status s = Status::Ok();
  if (auto doc = json::parseDocument(text); doc.ok()) {
    s = model::decodeInto(*doc, documented);
  } else {
    s = doc.error();
  }
  if (finished && (!s.ok() || asJson(streamed) != asJson(documented))) std::abort();
}

// An envelope's data is the raw member the parser sees, and the activity
// list read from it (the quick way where it can) is what a document gives.
void readEnvelopeThenList(const std::string& body) {
  const auto envelope = client::decodeEnvelope(body);
  if (!envelope.ok()) return;
  if (auto doc = json::parseDocument(body); doc.ok() && doc->is_object()) {
    const auto raw = json::rawMember(body, "data");
    if (envelope->Data != (raw ? std::string(*raw) : std::string())) std::abort();
  }
  const auto list = model::decodeActivityList(envelope->Data);
  auto doc = json::parseDocument(envelope->Data);
  if (!doc.ok()) {
    if (list.ok()) std::abort();
    return;
  }
  model::ActivityListPage page;
  if (model::decodeInto(*doc, page).ok()) {
    if (!list.ok() || list->total != page.Total) std::abort();
    if (asJson(list->items) != asJson(page.List.value_or(std::vector<model::ActivityListItem>{})))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  readEnvelopeThenList(text);
  // The quick reader accepts nothing the parser refuses.
  if (json::QuickReader r(text); r.skipValue(0)) {
    r.skipSpace();
    if (r.atEnd() && !json::parseDocument(text).ok()) std::abort();
  }
  if (auto v = json::parse(text); v.ok()) {
    (void)json::write(*v);
    (void)json::writeIndented(*v);
    (void)json::textForm(*v);
    (void)json::rawMember(text, "data");
  }
  decodeBothWays<model::ActivityDetailData>(text);
  decodeBothWays<model::ActivityListPage>(text);
  decodeBothWays<std::vector<model::ActivityListItem>>(text);
  model::CreateActivityRequest req;
  if (model::decodeInto(text, req).ok()) (void)model::toGeneric(req);
  return 0;
}
