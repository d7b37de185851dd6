#include "json/quick_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "base/text.h"
#include "json/hex_unit.h"
#include "json/json.h"

namespace brivon::json {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes that stand for themselves inside a string: printable ASCII but the
// quote and the backslash.
constexpr auto kPlainStringByte = [] {
  std::array<bool, 256> plain{};
  // Bytes from 0x80 up stay false, which stops the fast loop in readString() so that their UTF-8
  // gets checked.
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

// The same, with every byte above 0x7F standing for itself: strings passed
// over without checking their UTF-8.
constexpr auto kPassedStringByte = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x100; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

// From `pos` on, past the bytes that `plain` says stand for themselves:
// byte by byte while the run is short (text between escapes, CJK), then
// eight at a time while a word holds none of the quote, the backslash, a
// control character or (unless `highBytesPlain`) a byte above 0x7F, and
// byte by byte again up to the first that needs a look.
std::size_t pastPlainBytes(std::string_view s, std::size_t pos, const std::array<bool, 256>& plain,
                           bool highBytesPlain) {
  const std::size_t shortRun = std::min(pos + 16, s.size());
  while (pos < shortRun && plain[static_cast<unsigned char>(s[pos])]) ++pos;
  if (pos < shortRun) return pos;
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  const auto hasZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  while (pos + 8 <= s.size()) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + pos, 8);
    std::uint64_t special = ((w - kOnes * 0x20) & ~w & kHighs) | hasZeroByte(w ^ (kOnes * '"')) |
                            hasZeroByte(w ^ (kOnes * '\\'));
    if (!highBytesPlain) special |= w & kHighs;
    if (special != 0) break;
    pos += 8;
  }
  while (pos < s.size() && plain[static_cast<unsigned char>(s[pos])]) ++pos;
  return pos;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence starting at s[i] with a
// lead byte of 0x80 or above, or 0.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
  // Reads as 0 past the end. That is never a continuation byte, so a sequence cut short fails the
  // range checks below without a separate length test.
  const auto at = [&](std::size_t k) {
    return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
  };
  const unsigned char lead = at(0);
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  // 0xC0 and 0xC1 could only start overlong forms, and 0x80 to 0xBF cannot start a sequence at
  // all.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // Only the second byte has a narrowed range. E0 80 80 fails here because 0x80 is below 0xA0.
  if (at(1) < low || at(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!isContinuation(at(k))) return 0;
  }
  return length;
}

}  // namespace

bool QuickReader::readString(std::string_view& out) {
  if (!consume('"')) return false;
  const std::size_t start = pos_;
  std::size_t pending = start;  // with escapes: where the text not yet in buffer_ starts
  bool escaped = false;
  while (true) {
    pos_ = pastPlainBytes(text_, pos_, kPlainStringByte, /*highBytesPlain=*/false);
    if (pos_ >= text_.size()) return false;
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      if (escaped) {
        buffer_.append(text_.substr(pending, pos_ - pending));
        out = buffer_;
      } else {
        out = text_.substr(start, pos_ - start);
      }
      ++pos_;
      return true;
    }
    if (c == '\\') {
      if (!escaped) buffer_.clear();
      escaped = true;
      buffer_.append(text_.substr(pending, pos_ - pending));
      if (!readEscape(buffer_)) return false;
      pending = pos_;
      continue;
    }
    if (c < 0x20) return false;  // control characters must be escaped
    const std::size_t length = utf8SequenceLength(text_, pos_);
    if (length == 0) return false;  // the document path reads it as U+FFFD
    pos_ += length;
  }
}

// Starts at the backslash and appends the decoded character to `out`. On failure pos_ may be left
// inside the escape.
bool QuickReader::readEscape(std::string& out) {
  ++pos_;  // the backslash
  if (atEnd()) return false;
  const char e = text_[pos_++];
  switch (e) {
    case '"':
    case '\\':
    case '/':
      out += e;
      return true;
    case 'b':
      out += '\b';
      return true;
    case 'f':
      out += '\f';
      return true;
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 't':
      out += '\t';
      return true;
    case 'u':
      break;
    default:
      return false;
  }
  long unit = detail::hexUnit(text_, pos_);
  if (unit < 0) return false;
  pos_ += 4;
  if (detail::isLowSurrogate(unit)) return false;  // unpaired: repaired elsewhere
  if (detail::isHighSurrogate(unit)) {
    // A high surrogate counts only with a low one right behind it.
    if (text_.substr(pos_, 2) != "\\u") return false;
    const long low = detail::hexUnit(text_, pos_ + 2);
    if (!detail::isLowSurrogate(low)) return false;
    pos_ += 6;
    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }
  text::appendUtf8(out, static_cast<char32_t>(unit));
  return true;
}

bool QuickReader::readNumber(Number& out) {
  const std::size_t start = pos_;
  const bool negative = consume('-');
  const std::size_t digitsStart = pos_;
  // Nothing more to read: a leading zero is the whole integer part, so "01" yields 0 and leaves
  // the 1 for the caller.
  if (consume('0')) {
  } else if (isDigit(peek()) && peek() != '0') {
    while (isDigit(peek())) ++pos_;
  } else {
    return false;
  }
  // Counts the integer part without its sign, before any fraction or exponent is passed.
  const std::size_t digits = pos_ - digitsStart;
  bool integral = true;
  if (consume('.')) {
    integral = false;
    if (!isDigit(peek())) return false;
    while (isDigit(peek())) ++pos_;
  }
  if (peek() == 'e' || peek() == 'E') {
    integral = false;
    ++pos_;
    if (!consume('+')) consume('-');
    if (!isDigit(peek())) return false;
    while (isDigit(peek())) ++pos_;
  }
  if (integral) {
    // Up to 19 digits fit in 64 bits; longer ones are left to nlohmann,
    // which turns those out of range into doubles.
    if (digits > 19) return false;
    // Cannot overflow: nineteen nines are still below 18446744073709551615.
    std::uint64_t v = 0;
    for (std::size_t i = digitsStart; i < pos_; ++i) v = v * 10 + (text_[i] - '0');
    if (negative) {
      // The magnitude 2^63 is valid only with a minus. It is one more than int64_t can hold, so it
      // is mapped to min() directly instead of being negated.
      constexpr auto kMagnitudeOfMin = std::uint64_t{1} << 63;
      if (v > kMagnitudeOfMin) return false;
      out.kind = Number::Integer;
      out.integer = v == kMagnitudeOfMin ? std::numeric_limits<std::int64_t>::min()
                                         : -static_cast<std::int64_t>(v);
    } else {
      out.kind = Number::Unsigned;
      out.unsignedValue = v;
    }
    return true;
  }
  // Correctly rounded, as strtod is; out of range is left to nlohmann.
  const char* first = text_.data() + start;
  // The range includes the minus, which from_chars() accepts, so "-0.25e2" comes out as -25 with
  // no sign handling here.
  const char* last = text_.data() + pos_;
  const auto [end, ec] = std::from_chars(first, last, out.floating);
  if (ec != std::errc() || end != last) return false;
  out.kind = Number::Floating;
  return true;
}

// The byte after the word is not looked at: "truex" succeeds and leaves the x for the caller to
// refuse.
bool QuickReader::readLiteral(std::string_view word) {
  if (text_.substr(pos_, word.size()) != word) return false;
  pos_ += word.size();
  return true;
}

bool QuickReader::passValue(int depth) {
  checkText_ = false;
  const bool passed = skipValue(depth);
  // Restored on failure as well, so that a later skipValue() checks UTF-8 again.
  checkText_ = true;
  return passed;
}

bool QuickReader::skipString() {
  if (checkText_) {
    std::string_view ignored;
    return readString(ignored);
  }
  if (!consume('"')) return false;
  while (true) {
    pos_ = pastPlainBytes(text_, pos_, kPassedStringByte, /*highBytesPlain=*/true);
    if (pos_ >= text_.size()) return false;
    if (text_[pos_] == '"') {
      ++pos_;
      return true;
    }
    if (text_[pos_] != '\\') return false;  // control characters must be escaped
    buffer_.clear();
    if (!readEscape(buffer_)) return false;
  }
}

bool QuickReader::skipValue(int depth) {
  skipSpace();
  switch (peek()) {
    case '"':
      return skipString();
    case '{':
    case '[':
      return skipContainer(depth);
    case 't':
      return readLiteral("true");
    case 'f':
      return readLiteral("false");
    case 'n':
      return readLiteral("null");
    // The end of the text and stray bytes such as ] come here too; readNumber() refuses whatever
    // does not start with a digit or a minus.
    default: {
      Number ignored;
      return readNumber(ignored);
    }
  }
}

bool QuickReader::skipContainer(int depth) {
  // `depth` does not count this container, hence the + 1. With skipValue(0), kMaxDepth nested
  // arrays pass and one more fails before recursing further.
  if (depth + 1 > kMaxDepth) return false;
  const bool object = text_[pos_] == '{';
  const char close = object ? '}' : ']';
  ++pos_;
  skipSpace();
  // The only place an empty container is accepted. After a comma the loop demands another element,
  // so "[1,]" fails.
  if (consume(close)) return true;
  while (true) {
    skipSpace();
    if (object) {
      // A key must be a string; {1:2} stops here for want of a quote.
      if (!skipString()) return false;
      skipSpace();
      if (!consume(':')) return false;
    }
    if (!skipValue(depth + 1)) return false;
    skipSpace();
    if (consume(close)) return true;
    if (!consume(',')) return false;
  }
}

}  // namespace brivon::json
