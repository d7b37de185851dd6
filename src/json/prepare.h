// Input repair done before nlohmann sees the text: the service's decoder
// tolerates bad UTF-8 and lone surrogate escapes (reading them as U+FFFD),
// nlohmann refuses them; and nesting must be bounded before any parser
// builds a tree it could not later walk or free safely.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace brivon::json::detail {

struct PrepareOptions {
  // Rewrites the literal -0 as -0.0 so that a generic parse keeps the sign
  // (nlohmann reads "-0" as the integer 0).
  bool negativeZeroAsFloat = false;
};

// Returns the text with, inside strings, every invalid UTF-8 byte and every
// unpaired \uD800-\uDFFF escape replaced by U+FFFD. Fails as soon as arrays
// and objects nest deeper than kMaxDepth, or at a NUL byte outside strings
// ("invalid JSON: NUL byte at offset <n>"): the whole text is one value. Everything else is copied
// as is; syntax errors are left for the parser to report.
Result<std::string> prepareForParse(std::string_view text, PrepareOptions options);

}  // namespace brivon::json::detail
