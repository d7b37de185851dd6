// A command table is fixed in the source and checked on every start, so a
// mistake in it is a programming error: it stops the program at once with a
// clear line instead of travelling as an Error value to the user.
#pragma once

#include <string_view>

namespace brivon::cli {

[[noreturn]] void tableError(std::string_view message);

}  // namespace brivon::cli
