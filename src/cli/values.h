// The flag values of one run: the command's own flags, the persistent ones
// and --help, each starting at its default and set by the parser. A bound
// flag's member follows its value: set to the default when declared, then
// to each value the line gives.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "cli/flag.h"

namespace brivon::cli {

class Values {
 public:
  // Adds `flag` at its default value. A second flag of the same name is a
  // table error.
  void declare(const Flag& flag);

  // One occurrence of the flag as typed. A switch reads true/false forms, an
  // integer the integer forms; a list appends, anything else keeps the last
  // value. Errors read `invalid argument "abc" for "-t, --type" flag: ...`.
  Status set(std::string_view name, std::string_view value);

  // Asking for an undeclared flag, or through the accessor of another kind,
  // is a programming error and stops the program.
  const std::string& text(std::string_view name) const;
  std::int64_t integer(std::string_view name) const;
  bool on(std::string_view name) const;
  const std::vector<std::string>& list(std::string_view name) const;
  // True once the command line has set the flag, even to its default.
  bool changed(std::string_view name) const;

 private:
  struct Entry {
    Flag flag;
    std::string text;
    std::int64_t integer = 0;
    bool on = false;
    std::vector<std::string> list;
    bool changed = false;
  };
  const Entry& find(std::string_view name) const;
  const Entry& find(std::string_view name, FlagKind kind) const;

  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace brivon::cli
