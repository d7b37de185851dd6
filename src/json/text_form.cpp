#include <cmath>
#include <string>

#include "json/decimal.h"
#include "json/json.h"

namespace brivon::json {
namespace {

// %g with the shortest digits: exponent form once the decimal exponent
// leaves -4..5, with at least two exponent digits (1e+06, 1.5e-05).
std::string shortestG(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "+Inf" : "-Inf";
  if (d == 0) return std::signbit(d) ? "-0" : "0";
  const auto decimal = detail::shortestDecimal(d);
  if (decimal.exponent < -4 || decimal.exponent >= 6) return detail::exponentLayout(decimal, 2);
  return detail::plainLayout(decimal);
}

}  // namespace

std::string textForm(const Value* v) {
  if (v == nullptr) return "<nil>";
  switch (v->type()) {
    case Value::value_t::null:
      return "<nil>";
    case Value::value_t::string:
      return v->get_ref<const std::string&>();
    case Value::value_t::boolean:
      return v->get<bool>() ? "true" : "false";
    case Value::value_t::number_float:
      return shortestG(v->get<double>());
    case Value::value_t::number_integer:
      return std::to_string(v->get<std::int64_t>());
    case Value::value_t::number_unsigned:
      return std::to_string(v->get<std::uint64_t>());
    default:
      return write(*v);
  }
}

}  // namespace brivon::json
