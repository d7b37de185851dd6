// The options of a choice field as the wizards read and write them: the
// comma-separated answer, and the JSON text of the option array that a
// field's content holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brivon::cmd::wizard {

// "单选" for 2, "多选" for anything else (callers pass a choice type).
const char* choiceLabel(std::int64_t type);

// One option as typed: its text and its 0-based place in the answer.
struct TypedOption {
  std::string value;
  std::int64_t sort = 0;
};

// Splits at every ASCII comma (the full-width one is part of a text) and
// trims each piece. All pieces are kept, empty ones too, so "A,,B" gives
// three options.
std::vector<TypedOption> splitOptions(std::string_view answer);

// The same, with empty pieces dropped; the others keep their place in the
// answer, so "A,,B" gives A (sort 0) and B (sort 2).
std::vector<TypedOption> splitNonEmptyOptions(std::string_view answer);

// The content text of the options in input order, each with its place
// (model::choiceOptionObject); `quotas` holds one quota per option (-1: no
// limit).
std::string optionContentWithSort(const std::vector<TypedOption>& options,
                                  const std::vector<std::int64_t>& quotas);

// The content text of replaced options, which keep no place, with the
// quota each keeps (`quotas` one per value; -1: no limit).
std::string optionContentWithQuotas(const std::vector<std::string>& values,
                                    const std::vector<std::int64_t>& quotas);

}  // namespace brivon::cmd::wizard
