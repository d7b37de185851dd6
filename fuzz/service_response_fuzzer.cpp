// Feeds arbitrary bytes to everything that reads a service response: the
// envelope, the raw data span, generic values and the records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "client/client.h"
#include "json/json.h"
#include "model/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brivon;
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)client::decodeEnvelope(text);
  if (auto v = json::parse(text); v.ok()) {
    (void)json::write(*v);
    (void)json::writeIndented(*v);
    (void)json::textForm(*v);
    (void)json::rawMember(text, "data");
  }
  model::ActivityDetailData detail;
  (void)model::decodeInto(text, detail);
  std::vector<model::ActivityListItem> list;
  (void)model::decodeInto(text, list);
  model::CreateActivityRequest req;
  if (model::decodeInto(text, req).ok()) (void)model::toGeneric(req);
  return 0;
}
