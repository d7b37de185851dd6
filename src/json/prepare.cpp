#include "json/prepare.h"

#include <cstddef>

#include "base/text.h"
#include "json/hex_unit.h"
#include "json/json.h"

namespace brivon::json::detail {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// The code unit of a \uXXXX escape starting at s[i], or -1.
long escapedUnit(std::string_view s, std::size_t i) {
  if (s.substr(i, 2) != "\\u") return -1;
  return hexUnit(s, i + 2);
}

// Copies the string literal opening at s[i] and leaves i after it (or at the
// end of an unterminated literal, which the parser then reports).
void copyString(std::string_view s, std::size_t& i, std::string& out) {
  out += s[i++];
  while (i < s.size()) {
    const char c = s[i];
    if (c == '"') {
      out += c;
      ++i;
      return;
    }
    if (c == '\\') {
      const long unit = escapedUnit(s, i);
      if (isHighSurrogate(unit) && isLowSurrogate(escapedUnit(s, i + 6))) {
        out.append(s.substr(i, 12));
        i += 12;
      } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
        out += "\\ufffd";
        i += 6;
      } else {
        const std::size_t len = i + 1 < s.size() ? 2 : 1;
        out.append(s.substr(i, len));
        i += len;
      }
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
      ++i;
      continue;
    }
    const std::size_t start = i;
    const char32_t cp = text::decodeUtf8(s, i);
    if (cp == 0xFFFD && i - start == 1) {
      out += kReplacementUtf8;
    } else {
      out.append(s.substr(start, i - start));
    }
  }
}

bool continuesNumber(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

Result<std::string> prepareForParse(std::string_view s, PrepareOptions options) {
  std::string out;
  out.reserve(s.size() + 16);
  int depth = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    switch (c) {
      case '"':
        copyString(s, i, out);
        continue;
      case '[':
      case '{':
        if (++depth > kMaxDepth) {
          return Error{"JSON nested too deeply (more than " + std::to_string(kMaxDepth) +
                       " levels)"};
        }
        break;
      case ']':
      case '}':
        --depth;
        break;
      case '\0':
        // nlohmann takes a NUL for the end of the input and would accept
        // whatever follows it unread.
        return Error{"invalid JSON: NUL byte at offset " + std::to_string(i)};
      case '-':
        // Outside strings a minus starts a number unless it follows the
        // exponent mark ("1e-0").
        if (options.negativeZeroAsFloat && (i == 0 || (s[i - 1] != 'e' && s[i - 1] != 'E')) &&
            i + 1 < s.size() && s[i + 1] == '0' &&
            !(i + 2 < s.size() && continuesNumber(s[i + 2]))) {
          out += "-0.0";
          i += 2;
          continue;
        }
        break;
      default:
        break;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace brivon::json::detail
