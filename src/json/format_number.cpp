/*
 * Writes a double as JSON text, settling non-finite values and zero first because
 * shortestDecimal() takes neither, then choosing the layout by magnitude.
 */
#include <cmath>

#include "json/decimal.h"
#include "json/json.h"

namespace brivon::json {

std::string formatNumber(double d) {
  if (!std::isfinite(d)) return "null";  // JSON has no spelling for these
  if (d == 0) return std::signbit(d) ? "-0" : "0";
  const auto decimal = detail::shortestDecimal(d);
  const double magnitude = std::fabs(d);
  if (magnitude < 1e-6 || magnitude >= 1e21) return detail::exponentLayout(decimal, 1);
  return detail::plainLayout(decimal);
}

}  // namespace brivon::json
