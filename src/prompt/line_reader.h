// One line source for a whole command: every prompt reads through the same
// reader, so lines piped in advance reach the questions in order.
#pragma once

#include <istream>
#include <string>

namespace brivon::prompt {

class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}

  // Reads up to and including the next line feed and hands back the line
  // without it. False only at end of input with nothing read; a last line
  // without a line feed is still a line. A read error counts as the end.
  bool readLine(std::string& line);

  // True once the input has ended; every later read yields nothing.
  bool exhausted() const { return exhausted_; }

 private:
  std::istream& in_;
  bool exhausted_ = false;
};

}  // namespace brivon::prompt
