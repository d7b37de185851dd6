// One line source for a whole command: every prompt reads through the same
// reader, so lines piped in advance reach the questions in order. Abstract
// so that main can give a terminal a reader that edits the line (arrow
// keys, erasing whole characters, earlier answers) while pipes, files and
// tests read plain lines.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace brivon::prompt {

class LineReader {
 public:
  virtual ~LineReader() = default;

  // Shows `question` on `out` without a line feed and reads the answer as
  // readLine does. The plain readers print it and read; an editing reader
  // shows it itself, so it can draw the line again while it is edited.
  virtual bool readAnswer(std::ostream& out, std::string_view question, std::string& line);

  // Reads up to and including the next line feed and hands back the line
  // without it. False only at end of input with nothing read; a last line
  // without a line feed is still a line. A read error counts as the end.
  virtual bool readLine(std::string& line) = 0;

  // True once the input has ended; every later read yields nothing.
  bool exhausted() const { return exhausted_; }

 protected:
  // For the readers: the input has ended.
  void markExhausted() { exhausted_ = true; }

 private:
  bool exhausted_ = false;
};

// Lines from a stream, exactly as they come: standard input when it is
// piped or a file, and the tests' scripts.
class StreamLineReader final : public LineReader {
 public:
  explicit StreamLineReader(std::istream& in) : in_(in) {}

  bool readLine(std::string& line) override;

 private:
  std::istream& in_;
};

// The reader a run gets: `editing()` (which may give nullptr when line
// editing is not available) only when standard input and standard output
// are both terminals, otherwise, or as a fallback, a StreamLineReader over
// `in`.
template <typename MakeEditing>
std::unique_ptr<LineReader> chooseLineReader(bool stdinIsTerminal, bool stdoutIsTerminal,
                                             std::istream& in, MakeEditing editing) {
  if (stdinIsTerminal && stdoutIsTerminal) {
    if (std::unique_ptr<LineReader> reader = editing()) return reader;
  }
  return std::make_unique<StreamLineReader>(in);
}

}  // namespace brivon::prompt
