// Turning a parsed or converted tree into a generic value.
#pragma once

#include "json/json.h"

namespace brivon::json::detail {

// Makes every number a double, as the service's generic decoding does;
// int64 -> double rounds to nearest, as reading the literal would. With
// `repairStrings`, invalid UTF-8 in strings and keys becomes U+FFFD.
void makeGeneric(Value& root, bool repairStrings);

}  // namespace brivon::json::detail
