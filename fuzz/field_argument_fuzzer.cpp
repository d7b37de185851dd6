// Feeds arbitrary `sign --field` values (NUL-separated) to the splitter and
// the sign-up name finder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/sign_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brivon;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (true) {
    const std::size_t nul = input.find('\0', start);
    arguments.push_back(input.substr(start, nul == std::string::npos ? nul : nul - start));
    if (nul == std::string::npos) break;
    start = nul + 1;
  }
  for (const std::string& argument : arguments) {
    const auto split = model::splitFieldArgument(argument);
    // The halves never outgrow the argument they came from.
    if (split && split->name.size() + split->value.size() >= argument.size()) __builtin_trap();
  }
  (void)model::signUpName(arguments);
  return 0;
}
