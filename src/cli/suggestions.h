// "Did you mean this?" for a mistyped subcommand.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brivon::cli {

// Single-byte insertions, deletions and substitutions turning one word into
// the other, ASCII letter case ignored.
std::size_t editDistance(std::string_view a, std::string_view b);

// The names, in the given order, that are at most 2 edits from `typed` or
// begin with it, ASCII letter case ignored.
std::vector<std::string> closeNames(std::string_view typed, const std::vector<std::string>& names);

}  // namespace brivon::cli
