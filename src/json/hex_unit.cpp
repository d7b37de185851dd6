/*
 * Reads four hex digits as one number, "00e9" giving 233, and compares i with the size first
 * because the unsigned subtraction could wrap.
 */
#include "json/hex_unit.h"

namespace brivon::json::detail {

long hexUnit(std::string_view s, std::size_t i) {
  if (i > s.size() || s.size() - i < 4) return -1;
  long unit = 0;
  for (std::size_t k = i; k < i + 4; ++k) {
    const char h = s[k];
    int digit = -1;
    if (h >= '0' && h <= '9') digit = h - '0';
    if (h >= 'a' && h <= 'f') digit = h - 'a' + 10;
    if (h >= 'A' && h <= 'F') digit = h - 'A' + 10;
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

}  // namespace brivon::json::detail
