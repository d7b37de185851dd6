#include "model/signup_requests.h"

namespace brivon::model {

std::vector<GivenAnswer> givenAnswers(const json::Value& entries) {
  std::vector<GivenAnswer> given;
  if (!entries.is_array()) return given;
  for (const json::Value& element : entries) {
    if (!element.is_object()) continue;
    const auto name = element.find("fieldName");
    if (name == element.end() || !name->is_string()) continue;
    json::Value texts;
    const auto value = element.find("value");
    if (value != element.end() && value->is_string()) {
      texts = *value;
    } else if (value != element.end() && value->is_array()) {
      texts = json::Value::array();
      for (const json::Value& piece : *value) {
        if (piece.is_string()) texts.push_back(piece);
      }
    }
    given.push_back({name->get<std::string>(), std::move(texts)});
  }
  return given;
}

}  // namespace brivon::model
