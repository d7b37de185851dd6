/*
 * Looks up field types by scanning the table from the start, so the first match wins;
 * displayName() relies on nameOf() and has a text for every code, known or not.
 */
#include "model/field_types.h"

namespace brivon::model {

std::optional<std::string_view> FieldTypeTable::nameOf(std::int64_t code) const {
  for (const FieldType& t : entries_) {
    if (t.code == code) return t.name;
  }
  return std::nullopt;
}

std::optional<std::int64_t> FieldTypeTable::codeOf(std::string_view name) const {
  for (const FieldType& t : entries_) {
    if (t.name == name) return t.code;
  }
  return std::nullopt;
}

std::string FieldTypeTable::displayName(std::int64_t code) const {
  if (auto name = nameOf(code)) return std::string(*name);
  return "类型" + std::to_string(code);
}

}  // namespace brivon::model
