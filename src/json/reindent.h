// Pretty-printing the service's raw `data` for scripts (`--json`): the
// bytes are re-laid out token by token instead of being parsed into a tree,
// so keys stay in the order the service sent them and numbers keep the
// exact spelling it used (13800138000, 1.50, 1e3); a tree would turn them
// into doubles and write them back differently.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace brivon::json {

// `text` laid out with a two-space indent, "key": value, a line per member
// and element, [] and {} for empty containers, no trailing line break.
// Strings, numbers and literals are copied as they stand, except that
// invalid UTF-8 and unpaired surrogate escapes inside strings become U+FFFD
// (so that the output is valid JSON for any reader). `text` must already
// have been accepted by the parser, as an envelope's `data` has; anything
// else gives unspecified text, never a crash. Fails only when containers
// nest deeper than kMaxDepth.
Result<std::string> reindent(std::string_view text);

}  // namespace brivon::json
