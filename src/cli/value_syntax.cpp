/*
 * Reads integers and booleans from text and writes strings in double quotes with escapes.
 * parseInteger takes off the sign and leaves base, digits and overflow to parseMagnitude, then
 * fits the unsigned result into 64 signed bits. Failures come back as one of two shared errors, so
 * callers must test a Result before using its value.
 */
#include "cli/value_syntax.h"

#include <array>
#include <limits>

#include "base/text.h"

namespace brivon::cli {
namespace {

const Error kInvalidSyntax{"invalid syntax"};
const Error kOutOfRange{"value out of range"};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char l = lower(c);
  if (l >= 'a' && l <= 'z') return l - 'a' + 10;
  // Larger than any base used here, so the caller's single `d >= base` test also rejects
  // characters that are no digits.
  return 99;
}

// Underscores may only separate digits; a base prefix counts as a digit.
bool underscoresWellPlaced(std::string_view s) {
  char saw = '^';  // '^' start, '0' digit or prefix, '_' underscore, '!' other
  std::size_t i = 0;
  bool hex = false;
  if (s.size() >= 2 && s[0] == '0' &&
      (lower(s[1]) == 'b' || lower(s[1]) == 'o' || lower(s[1]) == 'x')) {
    i = 2;
    saw = '0';
    hex = lower(s[1]) == 'x';
  }
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if ((c >= '0' && c <= '9') || (hex && lower(c) >= 'a' && lower(c) <= 'f')) {
      saw = '0';
      continue;
    }
    if (c == '_') {
      if (saw != '0') return false;
      saw = '_';
      continue;
    }
    if (saw == '_') return false;
    saw = '!';
  }
  return saw != '_';
}

// A leading 0 selects the base: "0x1F" is 31, "0b101" is 5 and "017" is 15, while "08" is invalid
// because 8 is no octal digit. A marker counts only with something after it, so "0x" is read as
// octal and fails on the x.
Result<std::uint64_t> parseMagnitude(std::string_view s) {
  if (s.empty()) return kInvalidSyntax;
  const std::string_view whole = s;
  unsigned base = 10;
  if (s[0] == '0') {
    const char marker = s.size() >= 3 ? lower(s[1]) : '\0';
    if (marker == 'b') {
      base = 2, s.remove_prefix(2);
    } else if (marker == 'o') {
      base = 8, s.remove_prefix(2);
    } else if (marker == 'x') {
      base = 16, s.remove_prefix(2);
    } else {
      base = 8, s.remove_prefix(1);
    }
  }
  std::uint64_t n = 0;
  bool underscores = false;
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  for (const char c : s) {
    if (c == '_') {
      underscores = true;
      continue;
    }
    const auto d = static_cast<unsigned>(digitValue(c));
    if (d >= base) return kInvalidSyntax;
    // Tests before multiplying, since n * base + d could wrap around unnoticed.
    if (n > (max - d) / base) return kOutOfRange;
    n = n * base + d;
  }
  // Checks the text with its prefix, because "0x_1" is valid only when the prefix counts as a
  // digit; "1__2" and "1_" fail.
  if (underscores && !underscoresWellPlaced(whole)) return kInvalidSyntax;
  return n;
}

}  // namespace

Result<std::int64_t> parseInteger(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  auto magnitude = parseMagnitude(s);
  if (!magnitude) return magnitude.error();
  // The negative side reaches one further: -9223372036854775808 is accepted, +9223372036854775808
  // is out of range.
  const std::uint64_t limit = std::uint64_t{1} << 63;  // |INT64_MIN|
  if (negative) {
    if (*magnitude > limit) return kOutOfRange;
    // Two's complement negation of the magnitude, fine for INT64_MIN too.
    return static_cast<std::int64_t>(~*magnitude + 1);
  }
  if (*magnitude >= limit) return kOutOfRange;
  return static_cast<std::int64_t>(*magnitude);
}

// Only these exact spellings count; "tRUE", "yes" and an empty text are invalid syntax.
Result<bool> parseSwitch(std::string_view s) {
  static constexpr std::array<std::string_view, 6> kOn{"1", "t", "T", "TRUE", "true", "True"};
  static constexpr std::array<std::string_view, 6> kOff{"0", "f", "F", "FALSE", "false", "False"};
  for (auto on : kOn) {
    if (s == on) return true;
  }
  for (auto off : kOff) {
    if (s == off) return false;
  }
  return kInvalidSyntax;
}

std::string doubleQuoted(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  // decodeUtf8 moves `i` past what it read, so the loop has no step of its own and `start` keeps
  // the first byte.
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    const char32_t cp = text::decodeUtf8(s, i);
    // U+FFFD can also stand in the text itself; only when the bytes are not its own encoding was
    // the input malformed.
    const bool invalid = cp == 0xFFFD && s.substr(start, i - start) != "\xEF\xBF\xBD";
    if (invalid || cp < 0x20 || cp == 0x7F) {
      switch (cp) {
        case '\a':
          out += "\\a";
          continue;
        case '\b':
          out += "\\b";
          continue;
        case '\f':
          out += "\\f";
          continue;
        case '\n':
          out += "\\n";
          continue;
        case '\r':
          out += "\\r";
          continue;
        case '\t':
          out += "\\t";
          continue;
        case '\v':
          out += "\\v";
          continue;
        default:
          break;
      }
      // Unsigned, so that a byte above 0x7F cannot give a negative index into kHex. Byte 0x1B
      // becomes \x1b.
      const auto byte = static_cast<unsigned char>(s[start]);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
      continue;
    }
    if (cp == '"' || cp == '\\') out += '\\';
    out.append(s.substr(start, i - start));
  }
  out += '"';
  return out;
}

}  // namespace brivon::cli
