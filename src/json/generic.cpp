/*
 * Rewrites a JSON tree in place so that its numbers are doubles and, on request, its strings and
 * keys are valid UTF-8. A list of pending nodes replaces recursion, so deep nesting does not use
 * up the call stack.
 */
#include "json/generic.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"

namespace brivon::json::detail {
namespace {

bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t start = i;
    // A genuine U+FFFD takes three bytes, so only a one-byte step marks a bad sequence.
    if (text::decodeUtf8(s, i) == 0xFFFD && i - start == 1) return false;
  }
  return true;
}

std::string repaired(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) text::appendUtf8(out, text::decodeUtf8(s, i));
  return out;
}

// Keys that become equal after repair collapse into one, and the last in byte order wins.
void repairKeys(Value& object) {
  bool clean = true;
  for (const auto& [key, child] : object.items()) clean = clean && isValidUtf8(key);
  if (clean) return;
  Value fixed = Value::object();
  for (auto& [key, child] : object.get_ref<Value::object_t&>()) {
    fixed[repaired(key)] = std::move(child);
  }
  object = std::move(fixed);
}

}  // namespace

void makeGeneric(Value& root, bool repairStrings) {
  std::vector<Value*> pending{&root};
  while (!pending.empty()) {
    Value* v = pending.back();
    pending.pop_back();
    switch (v->type()) {
      case Value::value_t::number_integer:
        *v = static_cast<double>(v->get<std::int64_t>());
        break;
      case Value::value_t::number_unsigned:
        *v = static_cast<double>(v->get<std::uint64_t>());
        break;
      case Value::value_t::string:
        if (repairStrings && !isValidUtf8(v->get_ref<const std::string&>())) {
          *v = repaired(v->get_ref<const std::string&>());
        }
        break;
      case Value::value_t::object:
        // Must come before the children are queued: rebuilding the object would leave their
        // pointers dangling.
        if (repairStrings) repairKeys(*v);
        for (auto& child : *v) pending.push_back(&child);
        break;
      case Value::value_t::array:
        for (auto& child : *v) pending.push_back(&child);
        break;
      default:
        break;
    }
  }
}

}  // namespace brivon::json::detail
