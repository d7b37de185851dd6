/*
 * Lays JSON text out again in one pass over its characters. reindent has the text prepared first,
 * then Reindenter appends to its output while a shared index and depth track the position. run
 * chooses by the character at hand, and open and copyString move the index past what they consume.
 */
#include "json/reindent.h"

#include <cstddef>

#include "json/prepare.h"

namespace brivon::json {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Reindenter {
 public:
  explicit Reindenter(std::string_view s) : s_(s) {}

  std::string run() {
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (isSpace(c)) {
        ++i_;
      } else if (c == '"') {
        copyString();
      } else if (c == '{' || c == '[') {
        open(c);
      } else if (c == '}' || c == ']') {
        --depth_;
        newline();
        out_ += c;
        ++i_;
      } else if (c == ',') {
        out_ += ',';
        newline();
        ++i_;
      } else if (c == ':') {
        out_ += ": ";
        ++i_;
      } else {
        out_ += c;  // number or literal, byte for byte
        ++i_;
      }
    }
    return std::move(out_);
  }

 private:
  void open(char c) {
    const char close = c == '{' ? '}' : ']';
    // Looks past whitespace so that [ ] becomes [] in one step. The depth stays as it was, because
    // run never meets that closing bracket.
    std::size_t j = i_ + 1;
    while (j < s_.size() && isSpace(s_[j])) ++j;
    if (j < s_.size() && s_[j] == close) {
      out_ += c;
      out_ += close;
      i_ = j + 1;
      return;
    }
    out_ += c;
    ++depth_;
    newline();
    ++i_;
  }

  void copyString() {
    const std::size_t start = i_++;
    while (i_ < s_.size() && s_[i_] != '"') i_ += s_[i_] == '\\' ? 2 : 1;
    // A trailing backslash makes the loop jump too far: for a quote and a backslash the index goes
    // from 1 to 3 and is cut back to 2.
    i_ = i_ < s_.size() ? i_ + 1 : s_.size();
    out_.append(s_, start, i_ - start);
  }

  void newline() {
    out_ += '\n';
    // Surplus closing brackets, as in ]]], make the depth negative, which must not be turned into
    // an unsigned count.
    out_.append(static_cast<std::size_t>(depth_ > 0 ? depth_ : 0) * 2, ' ');
  }

  std::string_view s_;
  std::size_t i_ = 0;
  int depth_ = 0;
  std::string out_;
};

}  // namespace

Result<std::string> reindent(std::string_view text) {
  auto repaired = detail::prepareForParse(text, {});
  if (!repaired) return repaired.error();
  return Reindenter(*repaired).run();
}

}  // namespace brivon::json
