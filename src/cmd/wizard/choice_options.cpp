#include "cmd/wizard/choice_options.h"

#include "base/text.h"
#include "json/json.h"

namespace brivon::cmd::wizard {

bool isChoiceType(std::int64_t type) { return type == 2 || type == 4; }

const char* choiceLabel(std::int64_t type) { return type == 2 ? "单选" : "多选"; }

std::vector<TypedOption> splitOptions(std::string_view answer) {
  std::vector<TypedOption> options;
  std::int64_t sort = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = answer.find(',', start);
    const std::string_view piece = answer.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    options.push_back(TypedOption{std::string(text::trimSpace(piece)), sort++});
    if (comma == std::string_view::npos) return options;
    start = comma + 1;
  }
}

std::vector<TypedOption> splitNonEmptyOptions(std::string_view answer) {
  std::vector<TypedOption> options = splitOptions(answer);
  std::erase_if(options, [](const TypedOption& o) { return o.value.empty(); });
  return options;
}

std::string optionContentWithSort(const std::vector<TypedOption>& options,
                                  const std::vector<std::int64_t>& quotas) {
  json::Value array = json::Value::array();
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::int64_t quota = i < quotas.size() ? quotas[i] : -1;
    array.push_back(
        json::Value{{"maxNum", quota}, {"sort", options[i].sort}, {"value", options[i].value}});
  }
  return json::write(array);
}

std::string optionContentUnlimited(const std::vector<std::string>& values) {
  json::Value array = json::Value::array();
  for (const std::string& v : values) array.push_back(json::Value{{"maxNum", -1}, {"value", v}});
  return json::write(array);
}

std::optional<std::vector<std::string>> optionValuesOfContent(std::string_view content) {
  Result<json::Value> parsed = json::parse(content);
  if (!parsed.ok() || !parsed->is_array()) return std::nullopt;
  std::vector<std::string> values;
  for (const json::Value& element : *parsed) {
    if (element.is_null()) {
      values.emplace_back();
      continue;
    }
    if (!element.is_object()) return std::nullopt;
    const auto value = element.find("value");
    if (value == element.end() || value->is_null()) {
      values.emplace_back();
    } else if (value->is_string()) {
      values.push_back(value->get<std::string>());
    } else {
      return std::nullopt;
    }
  }
  return values;
}

}  // namespace brivon::cmd::wizard
