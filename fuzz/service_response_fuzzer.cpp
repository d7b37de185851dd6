// Feeds arbitrary bytes to everything that reads a service response: the
// envelope, the raw data span, generic values and the records. Records are
// decoded both ways, streamed and through a document, and wherever the
// streaming decoder finishes the two must agree; so must the envelope read
// with a data reader and without one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/client.h"
#include "json/json.h"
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

// The envelope with the list page read in its pass gives what the envelope
// alone and then its raw data give.
void readEnvelopeBothWays(const std::string& body) {
  model::ActivityListPage quick;
  const client::DataReader readPage = [&quick](json::QuickReader& r, int depth) {
    return model::readQuickly(r, quick, depth);
  };
  const auto with = client::decodeEnvelope(body, &readPage);
  const auto without = client::decodeEnvelope(body);
  if (with.ok() != without.ok()) std::abort();
  if (!with.ok()) {
    if (with.message() != without.message()) std::abort();
    return;
  }
  if (with->Status != without->Status || with->Msg != without->Msg) std::abort();
  if (!with->DataRead) {
    if (with->Data != without->Data) std::abort();
    return;
  }
  model::ActivityListPage documented;
  if (!model::decodeInto(without->Data, documented).ok()) std::abort();
  if (asJson(quick) != asJson(documented)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  readEnvelopeBothWays(text);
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
