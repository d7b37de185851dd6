#include "model/decode.h"

namespace brivon::model::detail {

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

void DecodeState::typeError(std::string_view jsonKind, const std::string& typeName) {
  if (first_) return;
  std::string message = "json: cannot unmarshal ";
  message += jsonKind;
  message += " into field ";
  message += record_;
  for (const auto key : path_) {
    message += '.';
    message += key;
  }
  message += " of type ";
  message += typeName;
  first_ = Error{std::move(message)};
}

}  // namespace brivon::model::detail
