// Reading the numbers the wizards ask for. Typed answers are lenient: what
// does not read as a number quietly becomes 0, as the dialogues promise,
// except a price that could never be written to the service.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brivon::cmd::wizard {

// An optional sign and decimal digits, nothing else: the value, clamped to
// the int64 limits when it is longer. Any other text (empty, "abc", "1.5",
// " 7") gives 0.
std::int64_t readWholeNumber(std::string_view text);

// A position typed at the form menu: a decimal integer from 1 to `count`,
// or nullopt for anything else (out of range included).
std::optional<std::size_t> readPosition(std::string_view text, std::size_t count);

// A unit price in yuan: an optional sign, digits with an optional fraction
// and exponent (".5", "9.", "1e3"). Text that is no such number is 0.
// nullopt when the text names or reaches an infinite or not-a-number value
// ("inf", "NaN", "1e999"): JSON cannot carry it, so the caller asks again.
std::optional<double> readPrice(std::string_view text);

}  // namespace brivon::cmd::wizard
