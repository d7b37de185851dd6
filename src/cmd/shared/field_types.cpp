/*
 * Finds a field type's name by scanning typeNameMap, with a numbered label as fallback.
 */
#include "cmd/shared/field_types.h"

namespace brivon::cmd {

std::string fieldTypeName(std::int64_t code) {
  for (const auto& [known, name] : typeNameMap) {
    if (known == code) return name;
  }
  return "类型" + std::to_string(code);
}

}  // namespace brivon::cmd
