// One flag of the command table. Flags are plain data so that a command's
// whole description can be written as one initializer; a command declares
// each of its flags bound to the member of its options that receives it
// (`bound("name", 'n', opts->name, "...")`), so the value never goes
// through its name again.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace brivon::cli {

enum class FlagKind {
  Switch,    // no separate value; "--x=false" turns a default-on switch off
  Text,      // takes one value
  Integer,   // takes one value, read as a signed 64-bit integer
  TextList,  // repeatable; every occurrence adds one whole value
};

// Where the parser writes a flag's value: nothing (the tree's own flags,
// read back from the run's Values), or the member it was declared with.
using FlagTarget =
    std::variant<std::monostate, bool*, std::string*, std::int64_t*, std::vector<std::string>*>;

struct Flag {
  std::string name;    // long name without the dashes
  char shorthand = 0;  // 0 for none
  FlagKind kind = FlagKind::Text;
  // As it would be typed: "106", "true", "https://...". A list starts empty.
  std::string defaultValue;
  std::string help;
  // The values shell completion offers after the flag ("101", "106",
  // "109"); empty for a free value. Offered, not enforced: the parser
  // accepts what the kind can read.
  std::vector<std::string> values{};
  // Set to the default before each run, then to what the line gives. A
  // target of another kind than `kind` is a table error; bound() cannot
  // make one.
  FlagTarget target{};
};

// A flag bound to `target`, its kind following the member's type: a switch
// for bool, an integer for std::int64_t, a repeatable list for a vector
// and a text flag for a string. `target` must outlive every run of the
// tree the flag is added to. `defaultValue` and `values` as in Flag.
Flag bound(std::string name, char shorthand, bool& target, std::string help,
           std::string defaultValue = {});
Flag bound(std::string name, char shorthand, std::string& target, std::string help,
           std::string defaultValue = {}, std::vector<std::string> values = {});
Flag bound(std::string name, char shorthand, std::int64_t& target, std::string help,
           std::string defaultValue = {}, std::vector<std::string> values = {});
Flag bound(std::string name, char shorthand, std::vector<std::string>& target, std::string help);

inline bool takesValue(const Flag& flag) { return flag.kind != FlagKind::Switch; }

// How errors name a flag: "-t, --type" or "--type".
std::string spelledName(const Flag& flag);

// The value placeholder of the help column: "string", "int", "stringArray",
// nothing for a switch.
std::string valueTypeName(FlagKind kind);

// Stops the program (tableError) when the definition cannot work: an empty
// name or one with a leading dash, "=" or blanks; a shorthand that is not a
// printable ASCII character other than '-' and '='; a default its kind
// cannot read; a default on a list; values on a switch, or an offered value
// that is empty, has blanks or cannot be read by the flag's kind; a target
// of another kind.
void checkDefinition(const Flag& flag);

}  // namespace brivon::cli
