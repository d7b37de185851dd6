// One flag of the command table. Flags are plain data so that a command's
// whole description can be written as one initializer.
#pragma once

#include <string>
#include <vector>

namespace brivon::cli {

enum class FlagKind {
  Switch,    // no separate value; "--x=false" turns a default-on switch off
  Text,      // takes one value
  Integer,   // takes one value, read as a signed 64-bit integer
  TextList,  // repeatable; every occurrence adds one whole value
};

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
};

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
// that is empty, has blanks or cannot be read by the flag's kind.
void checkDefinition(const Flag& flag);

}  // namespace brivon::cli
