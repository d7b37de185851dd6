// Builds the answers of a sign-up over an arbitrary form. The input is the
// detail's `signList` JSON, then NUL-separated `--field` values.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "json/json.h"
#include "model/field_definition.h"
#include "model/sign_answers.h"

// Splits the input at its first NUL, parses the front as JSON, turns it into form fields and
// answers them with the values behind the NUL. Input that does not parse ends the run early. Apart
// from crashes, the run traps when a successful build does not give exactly one entry per form
// field.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brivon;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string formText = input.substr(0, nul);

  auto signList = json::parse(formText);
  if (!signList.ok()) return 0;
  const std::vector<model::SignListDetail> form = model::signFormFields(&*signList);
  (void)model::buildFieldMapsWithID(form);

  model::FieldValues values;
  std::size_t start = nul == std::string::npos ? input.size() : nul + 1;
  while (start < input.size()) {
    // Without a closing NUL, find gives npos, the largest size_t, so min picks the end of the
    // input.
    const std::size_t end = std::min(input.find('\0', start), input.size());
    if (auto split = model::splitFieldArgument(input.substr(start, end - start))) {
      values[split->name] = split->value;
    }
    start = end + 1;
  }
  auto entries = model::buildSignInfoFromFields(form, values);
  if (entries.ok()) {
    if (entries->size() != form.size()) __builtin_trap();
    (void)json::write(json::Value(*entries));
  }
  return 0;
}
