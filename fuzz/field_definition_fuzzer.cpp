// Feeds arbitrary text to the field-definition reader of `fields --add` and
// to the option reader of a field's `content`, then sends whatever they
// accept through the converters that write a form back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "json/json.h"
#include "model/field_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brivon;
  const std::string text(reinterpret_cast<const char*>(data), size);

  model::SignListDetail field;
  if (auto parsed = model::parseFieldDefinition(text); parsed.ok()) {
    field.FieldName = parsed->FieldName;
    field.Type = parsed->Type;
    field.Content = parsed->Content;
    // Options the parser wrote must read back.
    if (!field.Content.empty() && !model::readContentOptions(field.Content)) __builtin_trap();
  } else {
    field.Type = 2;
    field.Content = text;
  }
  (void)model::readContentOptions(text);
  (void)json::write(model::fieldToMapFromDetail(field));
  (void)model::buildFieldMapsWithID({field, field});
  return 0;
}
