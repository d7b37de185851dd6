// For the wizard tests: a console fed from a script of typed lines that
// records everything printed.
#pragma once

#include <sstream>
#include <string>

#include "prompt/prompt.h"

namespace brivon::cmd::wizard {

struct ScriptedConsole {
  explicit ScriptedConsole(const std::string& input)
      : in(input), reader(in), console{reader, out} {}

  std::string printed() const { return out.str(); }

  std::istringstream in;
  std::ostringstream out;
  prompt::StreamLineReader reader;
  prompt::Console console;
};

// A question as the prompts print it: two spaces, the prompt text as the
// caller gives it (with its brackets, if any), a colon and a space.
inline std::string question(const std::string& promptAndBrackets) {
  return "  " + promptAndBrackets + ": ";
}

}  // namespace brivon::cmd::wizard
