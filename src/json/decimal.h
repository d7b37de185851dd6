// Shortest round-trip digits of a double and the two layouts built from
// them: the JSON writer's and the message text's.
#pragma once

#include <string>

namespace brivon::json::detail {

// A finite, non-zero double as ±d.ddd × 10^exponent with the fewest digits
// that read back to the same value.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading or trailing zeros
  int exponent = 0;
};

Decimal shortestDecimal(double d);

// 12300, 0.00123, 1.5: the digits with the point placed, no exponent.
std::string plainLayout(const Decimal& d);

// 1.23e+04 style; the exponent gets at least `minExponentDigits` digits.
std::string exponentLayout(const Decimal& d, int minExponentDigits);

}  // namespace brivon::json::detail
