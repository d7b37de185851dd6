/*
 * Words a type mismatch from the record's name and the keys currently entered.
 */
#include "model/decode.h"

namespace brivon::model::detail {

void DecodeState::typeError(std::string_view jsonKind, const std::string& typeName) {
  if (first_) return;
  std::string message = "json: cannot unmarshal ";
  message += jsonKind;
  message += " into field ";
  message += record_;
  // List positions are not part of the path: a bad row id reads ActivityListPage.list.id.
  for (const auto key : path_) {
    message += '.';
    message += key;
  }
  message += " of type ";
  message += typeName;
  first_ = Error{std::move(message)};
}

}  // namespace brivon::model::detail
