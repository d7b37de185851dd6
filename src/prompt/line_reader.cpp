#include "prompt/line_reader.h"

namespace brivon::prompt {

bool LineReader::readLine(std::string& line) {
  line.clear();
  if (exhausted_) {
    // A console may deliver more after an end-of-input key; the answer to a
    // question asked after the end must stay empty all the same.
    return false;
  }
  std::getline(in_, line);
  if (in_.eof() || in_.fail()) {
    exhausted_ = true;
    return !line.empty();
  }
  return true;
}

}  // namespace brivon::prompt
