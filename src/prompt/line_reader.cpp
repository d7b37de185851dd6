#include "prompt/line_reader.h"

namespace brivon::prompt {

bool LineReader::readAnswer(std::ostream& out, std::string_view question, std::string& line) {
  out << question << std::flush;
  return readLine(line);
}

bool StreamLineReader::readLine(std::string& line) {
  line.clear();
  if (exhausted()) {
    // A console may deliver more after an end-of-input key; the answer to a
    // question asked after the end must stay empty all the same.
    return false;
  }
  std::getline(in_, line);
  if (in_.eof() || in_.fail()) {
    markExhausted();
    return !line.empty();
  }
  return true;
}

}  // namespace brivon::prompt
