// The flags one command accepts, found by long name or by shorthand.
#pragma once

#include <string_view>
#include <vector>

#include "cli/flag.h"

namespace brivon::cli {

class FlagSet {
 public:
  FlagSet() = default;
  explicit FlagSet(const std::vector<Flag>& flags);

  // A broken definition, or a name or shorthand already taken, is a table
  // error.
  void add(const Flag& flag);
  void add(const std::vector<Flag>& flags);

  const Flag* byName(std::string_view name) const;
  const Flag* byShorthand(char shorthand) const;
  // In the order added.
  const std::vector<Flag>& all() const { return flags_; }

 private:
  std::vector<Flag> flags_;
};

}  // namespace brivon::cli
