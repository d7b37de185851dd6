// A strict reader of JSON text for the common case, an order of magnitude
// quicker than going through nlohmann's parser: a list page of a thousand
// rows is read in well under a millisecond.
//
// Every read either succeeds on text that nlohmann reads the same way, or
// fails with "not sure", after which the caller hands the whole text to
// the document parser (parseDocument()), which settles the result and the
// message. So it refuses much that is valid: invalid UTF-8 and unpaired
// surrogate escapes (which the document path repairs), integers of more
// than 19 digits, numbers out of a double's range, a byte-order mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brivon::json {

class QuickReader {
 public:
  explicit QuickReader(std::string_view text) : text_(text) {}

  std::size_t pos() const { return pos_; }
  void seek(std::size_t pos) { pos_ = pos; }
  std::string_view text() const { return text_; }
  bool atEnd() const { return pos_ >= text_.size(); }
  // The next byte, or '\0' at the end (a NUL is never valid between values).
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  void skipSpace() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
      ++pos_;
    }
  }

  // Moves past `c` when it is the next byte.
  bool consume(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  // At an opening quote: the decoded string, moving past the closing one.
  // The view lasts until the next readString().
  bool readString(std::string_view& out);

  struct Number {
    enum Kind { Integer, Unsigned, Floating } kind = Integer;
    std::int64_t integer = 0;         // negative integer literals
    std::uint64_t unsignedValue = 0;  // the others
    double floating = 0;              // literals with a fraction or an exponent
  };
  // At a number: its value, in the kind nlohmann would give it.
  bool readNumber(Number& out);

  // At `word` ("true", "false" or "null"): moves past it.
  bool readLiteral(std::string_view word);

  // Moves past one value of any kind, checking it as it goes. `depth` is
  // the number of arrays and objects already open around it: nesting past
  // kMaxDepth is not read.
  bool skipValue(int depth);

  // As skipValue(), but the bytes above 0x7F inside strings pass unchecked.
  // For a value cut out whole and read again by whoever decodes it: JSON
  // that is malformed only there is still JSON to the document path, which
  // repairs such bytes, so checking them here would decide nothing and
  // cost a second reading of every character.
  bool passValue(int depth);

 private:
  bool readEscape(std::string& out);
  bool skipContainer(int depth);
  bool skipString();

  bool checkText_ = true;  // false while passValue() runs

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string buffer_;  // strings with escapes are decoded here
};

}  // namespace brivon::json
