// The spellings accepted for flag values. They follow the common flag
// parsers so that users' habits (0x10, =false, 1_000) carry over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"

namespace brivon::cli {

// A signed 64-bit integer: optional sign; 0x/0X hex, 0o/0O or a leading 0
// octal, 0b/0B binary, otherwise decimal; "_" only between digits (or after
// a base prefix). Fails with "invalid syntax" or "value out of range".
Result<std::int64_t> parseInteger(std::string_view s);

// 1 t T TRUE true True / 0 f F FALSE false False; else "invalid syntax".
Result<bool> parseSwitch(std::string_view s);

// Double-quoted with backslash escapes for quotes, backslashes, control
// characters and invalid UTF-8; printable text (Chinese included) stays.
std::string doubleQuoted(std::string_view s);

}  // namespace brivon::cli
