/*
 * Splits a double into sign, shortest digits and power of ten, and lays these out with the point
 * placed or with an exponent. Both layouts build on shortestDecimal(), whose input must be finite,
 * since it looks for the 'e' of scientific text.
 */
#include "json/decimal.h"

#include <charconv>
#include <cstdlib>

namespace brivon::json::detail {

// For -1230 the text is "-1.23e+03", giving negative, digits "123" and exponent 3.
Decimal shortestDecimal(double d) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  Decimal out;
  std::size_t i = 0;
  if (text[i] == '-') {
    out.negative = true;
    ++i;
  }
  const auto e = text.find('e', i);
  for (; i < e; ++i) {
    if (text[i] != '.') out.digits += text[i];
  }
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  // from_chars accepts a minus but no plus, so only a plus is skipped.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  out.exponent);
  return out;
}

// With digits "123", exponent -3 gives 0.00123, 1 gives 12.3 and 4 gives 12300.
std::string plainLayout(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  const int point = d.exponent + 1;  // digits before the decimal point
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += d.digits;
  } else if (point >= n) {
    out += d.digits;
    out.append(static_cast<std::size_t>(point - n), '0');
  } else {
    out.append(d.digits, 0, static_cast<std::size_t>(point));
    out += '.';
    out.append(d.digits, static_cast<std::size_t>(point));
  }
  return out;
}

// Exponent -7 becomes e-7 with a minimum of 1 and e-07 with 2.
std::string exponentLayout(const Decimal& d, int minExponentDigits) {
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += '.';
    out.append(d.digits, 1);
  }
  out += 'e';
  out += d.exponent < 0 ? '-' : '+';
  std::string exp = std::to_string(std::abs(d.exponent));
  if (static_cast<int>(exp.size()) < minExponentDigits) {
    exp.insert(0, static_cast<std::size_t>(minExponentDigits) - exp.size(), '0');
  }
  out += exp;
  return out;
}

}  // namespace brivon::json::detail
