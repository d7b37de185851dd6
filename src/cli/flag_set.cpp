/*
 * Collects the flags of one command and finds them by a linear search. Each flag is checked before
 * it is stored, also against those added earlier from the same list. Lookups return pointers into
 * the vector, which a later add may invalidate.
 */
#include "cli/flag_set.h"

#include "cli/table_error.h"

namespace brivon::cli {

FlagSet::FlagSet(const std::vector<Flag>& flags) { add(flags); }

void FlagSet::add(const Flag& flag) {
  checkDefinition(flag);
  if (byName(flag.name) != nullptr) {
    tableError("flag \"" + flag.name + "\" is defined twice for one command");
  }
  if (flag.shorthand != 0 && byShorthand(flag.shorthand) != nullptr) {
    tableError(std::string("shorthand '") + flag.shorthand + "' of flag \"" + flag.name +
               "\" is already taken");
  }
  flags_.push_back(flag);
}

void FlagSet::add(const std::vector<Flag>& flags) {
  for (const Flag& flag : flags) add(flag);
}

const Flag* FlagSet::byName(std::string_view name) const {
  for (const Flag& flag : flags_) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

const Flag* FlagSet::byShorthand(char shorthand) const {
  // Flags without a shorthand store 0, so a search for 0 would otherwise find one of them.
  if (shorthand == 0) return nullptr;
  for (const Flag& flag : flags_) {
    if (flag.shorthand == shorthand) return &flag;
  }
  return nullptr;
}

}  // namespace brivon::cli
