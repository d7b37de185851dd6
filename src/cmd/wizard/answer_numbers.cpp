#include "cmd/wizard/answer_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "base/text.h"

namespace brivon::cmd::wizard {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// The words a float reader takes for infinity and not-a-number.
bool namesNonFinite(std::string_view unsignedText) {
  const std::string lower = text::asciiLower(unsignedText);
  return lower == "inf" || lower == "infinity" || lower == "nan";
}

// digits [ "." digits ] [ e|E [sign] digits ], with digits on at least one
// side of the point.
bool isDecimalNumber(std::string_view s) {
  std::size_t i = 0;
  std::size_t intDigits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
  std::size_t fracDigits = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!allDigits(s.substr(i))) return false;
    i = s.size();
  }
  return i == s.size();
}

}  // namespace

std::int64_t readWholeNumber(std::string_view text) {
  bool negative = false;
  std::string_view digits = text;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (!allDigits(digits)) return 0;
  std::int64_t value = 0;
  const std::string signedDigits = (negative ? "-" : "") + std::string(digits);
  const auto [end, ec] =
      std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
  if (ec == std::errc::result_out_of_range) {
    return negative ? std::numeric_limits<std::int64_t>::min()
                    : std::numeric_limits<std::int64_t>::max();
  }
  return value;
}

std::optional<std::size_t> readPosition(std::string_view text, std::size_t count) {
  // Text that is no number reads as 0 and so falls below the range too.
  const std::int64_t n = readWholeNumber(text);
  if (n < 1 || static_cast<std::uint64_t>(n) > count) return std::nullopt;
  return static_cast<std::size_t>(n);
}

std::optional<double> readPrice(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  if (namesNonFinite(body)) return std::nullopt;
  if (!isDecimalNumber(body)) return 0.0;
  // strtod in the C locale the program runs in; the syntax is checked above,
  // so it reads the whole text and only overflow is left to detect.
  const std::string copy(text);
  const double value = std::strtod(copy.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

prompt::Checked<std::int64_t> checkWholeNumber(std::string_view text, const WholeNumberRule& rule) {
  const std::int64_t value = readWholeNumber(text);
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  if (!allDigits(body) || value < rule.min) return {value, std::string(rule.notInRange)};
  if (value > rule.max) return {value, std::string(kNumberTooLarge)};
  return {value, {}};
}

prompt::Checked<double> checkPrice(std::string_view text) {
  const std::optional<double> price = readPrice(text);
  if (!price) return {0.0, std::string(kPriceNotFinite)};
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  if (!isDecimalNumber(body)) return {*price, std::string(kPriceNotANumber)};
  if (*price < 0) return {*price, std::string(kNegativePrice)};
  return {*price, {}};
}

}  // namespace brivon::cmd::wizard
