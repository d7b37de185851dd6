/*
 * Finds one member of a top-level JSON object and returns its value as a view of the original
 * bytes, without building a tree. rawMember drives a Scanner along the text: read a key, pass the
 * colon, skip the value, compare the key, go on at a comma. The Scanner's methods share one index,
 * so the order of calls matters. The result points into the caller's text and must not outlive it.
 */
#include <cstddef>
#include <string>

#include "base/text.h"
#include "json/hex_unit.h"
#include "json/json.h"

namespace brivon::json {
namespace {

// A forward-only reader over text the parser has already accepted. It still
// checks every bound, so malformed text yields "not found", never a crash.
class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}

  std::size_t pos() const { return i_; }
  bool atEnd() const { return i_ >= s_.size(); }
  char peek() const { return atEnd() ? '\0' : s_[i_]; }
  void advance() { ++i_; }

  void skipSpace() {
    while (!atEnd() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
  }

  // At an opening quote: moves past the closing one.
  bool skipString() {
    ++i_;
    while (!atEnd()) {
      const char c = s_[i_++];
      if (c == '"') return true;
      // The escaped character is passed unseen, so \" cannot end the string. A backslash as the
      // last byte pushes the index beyond the end, which atEnd covers with >=.
      if (c == '\\') ++i_;
    }
    return false;
  }

  // At an opening quote: the decoded text, moving past the closing quote.
  bool readString(std::string& out) {
    ++i_;
    while (!atEnd()) {
      const char c = s_[i_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (atEnd()) return false;
      const char e = s_[i_++];
      switch (e) {
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          long unit = readHex4();
          if (unit < 0) return false;
          if (unit >= 0xD800 && unit <= 0xDBFF && s_.substr(i_, 2) == "\\u") {
            const std::size_t save = i_;
            i_ += 2;
            const long low = readHex4();
            if (low >= 0xDC00 && low <= 0xDFFF) {
              // Joins the two halves: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
              unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            } else {
              // Not a low half: step back so that the second escape is decoded by itself on the
              // next pass.
              i_ = save;
            }
          }
          // A half still alone here has no UTF-8 form, so the replacement character stands in for
          // it.
          if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
          text::appendUtf8(out, static_cast<char32_t>(unit));
          break;
        }
        default:  // \" \\ \/
          out += e;
      }
    }
    return false;
  }

  // Moves past one value of any kind; nested containers are counted, not
  // recursed into.
  bool skipValue() {
    const char c = peek();
    if (c == '"') return skipString();
    if (c == '[' || c == '{') {
      int depth = 0;
      while (!atEnd()) {
        const char d = s_[i_];
        if (d == '"') {
          if (!skipString()) return false;
          continue;
        }
        ++i_;
        if (d == '[' || d == '{') ++depth;
        // One counter serves both bracket kinds: in [1,{}] it goes 1, 2, 1, 0, and the last ] ends
        // the value.
        if ((d == ']' || d == '}') && --depth == 0) return true;
      }
      return false;
    }
    const std::size_t start = i_;
    while (!atEnd()) {
      const char d = s_[i_];
      if (d == ',' || d == '}' || d == ']' || d == ' ' || d == '\t' || d == '\r' || d == '\n')
        break;
      ++i_;
    }
    // An empty run means there is no value, as when the text stops after the colon.
    return i_ > start;
  }

 private:
  long readHex4() {
    const long unit = detail::hexUnit(s_, i_);
    i_ += 4;
    return unit;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

std::optional<std::string_view> rawMember(std::string_view text, std::string_view key) {
  const std::string wanted = text::asciiLower(key);
  Scanner sc(text);
  sc.skipSpace();
  if (sc.peek() != '{') return std::nullopt;
  sc.advance();
  std::optional<std::string_view> found;
  while (true) {
    sc.skipSpace();
    if (sc.peek() != '"') return found;  // '}' of an empty object, or malformed
    std::string name;
    if (!sc.readString(name)) return std::nullopt;
    sc.skipSpace();
    if (sc.peek() != ':') return std::nullopt;
    sc.advance();
    sc.skipSpace();
    const std::size_t start = sc.pos();
    if (!sc.skipValue()) return std::nullopt;
    // No early return on a match, because a later duplicate replaces it: {"data":1,"Data":[3]}
    // yields [3].
    if (text::asciiLower(name) == wanted) found = text.substr(start, sc.pos() - start);
    sc.skipSpace();
    if (sc.peek() != ',') return found;
    sc.advance();
  }
}

}  // namespace brivon::json
