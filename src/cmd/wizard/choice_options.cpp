/*
 * Turns a comma-separated answer into options and writes options with their quotas as the JSON
 * text of a field's content. Places are numbered while splitting, before empty pieces are dropped,
 * so a gap in the answer survives into the written sort values.
 */
#include "cmd/wizard/choice_options.h"

#include "base/text.h"
#include "json/json.h"
#include "model/field_definition.h"

namespace brivon::cmd::wizard {

const char* choiceLabel(std::int64_t type) { return type == 2 ? "单选" : "多选"; }

std::vector<TypedOption> splitOptions(std::string_view answer) {
  std::vector<TypedOption> options;
  std::int64_t sort = 0;
  std::size_t start = 0;
  // Runs once more than there are commas, so an answer without a comma gives one option and a
  // trailing comma adds an empty one.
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
    // A quota list shorter than the options is filled up with -1: with quotas {8}, the second
    // option is written without a limit.
    const std::int64_t quota = i < quotas.size() ? quotas[i] : -1;
    array.push_back(
        model::choiceOptionObject({options[i].value, quota}, {.sort = options[i].sort}));
  }
  return json::write(array);
}

std::string optionContentWithQuotas(const std::vector<std::string>& values,
                                    const std::vector<std::int64_t>& quotas) {
  json::Value array = json::Value::array();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::int64_t quota = i < quotas.size() ? quotas[i] : -1;
    // No sort is passed, unlike in optionContentWithSort.
    array.push_back(model::choiceOptionObject({values[i], quota}));
  }
  return json::write(array);
}

}  // namespace brivon::cmd::wizard
