// The code unit of a \uXXXX escape, shared by every reader of JSON text.
#pragma once

#include <cstddef>
#include <string_view>

namespace brivon::json::detail {

// The value of the four hex digits (either case) at s[i], or -1 when there
// are fewer than four or one is no hex digit.
long hexUnit(std::string_view s, std::size_t i);

inline bool isHighSurrogate(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool isLowSurrogate(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace brivon::json::detail
