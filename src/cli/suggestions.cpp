/*
 * Finds the command names close to a mistyped word. closeNames accepts a name that begins with the
 * word or that editDistance puts within kMaxEdits; both compare ASCII-lowercased text.
 */
#include "cli/suggestions.h"

#include <algorithm>

#include "base/text.h"

namespace brivon::cli {
namespace {

constexpr std::size_t kMaxEdits = 2;

}  // namespace

std::size_t editDistance(std::string_view a, std::string_view b) {
  const std::string x = text::asciiLower(a);
  const std::string y = text::asciiLower(b);
  // One row of the classic table, reused in place.
  std::vector<std::size_t> row(y.size() + 1);
  // Turning an empty prefix of x into j bytes of y takes j insertions.
  for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      // Still the previous row's value; it becomes the next `diagonal`, so it must be saved before
      // row[j] is overwritten.
      const std::size_t above = row[j];
      const std::size_t substitution = diagonal + (x[i - 1] == y[j - 1] ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
      diagonal = above;
    }
  }
  return row[y.size()];
}

std::vector<std::string> closeNames(std::string_view typed, const std::vector<std::string>& names) {
  const std::string prefix = text::asciiLower(typed);
  std::vector<std::string> close;
  for (const std::string& name : names) {
    // An empty word is a prefix of everything, so it returns the full list.
    const bool startsWith = text::asciiLower(name).rfind(prefix, 0) == 0;
    if (startsWith || editDistance(typed, name) <= kMaxEdits) close.push_back(name);
  }
  return close;
}

}  // namespace brivon::cli
