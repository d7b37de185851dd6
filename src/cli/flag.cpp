/*
 * Builds flags bound to option members and checks that a flag's definition can work. Each bound()
 * sets the kind that goes with the target's type and stores only the target's address, while
 * targetFits repeats that pairing of kind and pointer type for flags put together by hand.
 * checkDefinition reports a broken rule through tableError, naming the flag in each message.
 */
#include "cli/flag.h"

#include "cli/table_error.h"
#include "cli/value_syntax.h"

namespace brivon::cli {

Flag bound(std::string name, char shorthand, bool& target, std::string help,
           std::string defaultValue) {
  // The initializer follows the member order of Flag, where the default comes before the help,
  // while the parameters here have help first. Both are strings, so a swap would compile
  // unnoticed.
  Flag flag{std::move(name), shorthand, FlagKind::Switch, std::move(defaultValue), std::move(help)};
  flag.target = &target;
  return flag;
}

Flag bound(std::string name, char shorthand, std::string& target, std::string help,
           std::string defaultValue, std::vector<std::string> values) {
  Flag flag{std::move(name),         shorthand,       FlagKind::Text,
            std::move(defaultValue), std::move(help), std::move(values)};
  flag.target = &target;
  return flag;
}

Flag bound(std::string name, char shorthand, std::int64_t& target, std::string help,
           std::string defaultValue, std::vector<std::string> values) {
  Flag flag{std::move(name),         shorthand,       FlagKind::Integer,
            std::move(defaultValue), std::move(help), std::move(values)};
  flag.target = &target;
  return flag;
}

Flag bound(std::string name, char shorthand, std::vector<std::string>& target, std::string help) {
  Flag flag{std::move(name), shorthand, FlagKind::TextList, "", std::move(help)};
  flag.target = &target;
  return flag;
}

namespace {

// The kind a target's type stands for; none for an unbound flag.
bool targetFits(const Flag& flag) {
  // A new kind needs a case here; otherwise it reaches the final return and every bound target of
  // that kind is rejected.
  switch (flag.kind) {
    case FlagKind::Switch:
      return std::holds_alternative<bool*>(flag.target);
    case FlagKind::Text:
      return std::holds_alternative<std::string*>(flag.target);
    case FlagKind::Integer:
      return std::holds_alternative<std::int64_t*>(flag.target);
    case FlagKind::TextList:
      return std::holds_alternative<std::vector<std::string>*>(flag.target);
  }
  return false;
}

}  // namespace

std::string spelledName(const Flag& flag) {
  std::string out;
  if (flag.shorthand != 0) {
    out += '-';
    out += flag.shorthand;
    out += ", ";
  }
  return out + "--" + flag.name;
}

std::string valueTypeName(FlagKind kind) {
  switch (kind) {
    case FlagKind::Switch:
      return "";
    case FlagKind::Text:
      return "string";
    case FlagKind::Integer:
      return "int";
    case FlagKind::TextList:
      return "stringArray";
  }
  return "";
}

void checkDefinition(const Flag& flag) {
  const std::string where = "flag \"" + flag.name + "\": ";
  // An '=' would clash with the "--x=false" form, where it ends the name.
  if (flag.name.empty() || flag.name[0] == '-' ||
      flag.name.find_first_of("= \t\n") != std::string::npos) {
    tableError(where + "a flag name must be a non-empty word without a leading dash or '='");
  }
  const char s = flag.shorthand;
  // The lower bound also rejects control characters and, where char is signed, bytes above 127;
  // where it is unsigned, the upper bound catches those.
  if (s != 0 && (s <= ' ' || s > '~' || s == '-' || s == '=')) {
    tableError(where + "a shorthand must be a printable ASCII character other than '-' and '='");
  }
  switch (flag.kind) {
    case FlagKind::Switch:
      // An empty default means that none was given, so it is not parsed.
      if (!flag.defaultValue.empty() && !parseSwitch(flag.defaultValue)) {
        tableError(where + "the default of a switch must be true or false");
      }
      break;
    case FlagKind::Integer:
      if (!flag.defaultValue.empty() && !parseInteger(flag.defaultValue)) {
        tableError(where + "the default of an integer flag must be an integer");
      }
      break;
    case FlagKind::TextList:
      if (!flag.defaultValue.empty()) tableError(where + "a list flag always starts empty");
      break;
    case FlagKind::Text:
      break;
  }
  if (!flag.values.empty() && !takesValue(flag)) tableError(where + "a switch takes no values");
  // An unbound flag is let through first, because targetFits answers false for it whatever the
  // kind.
  if (!std::holds_alternative<std::monostate>(flag.target) && !targetFits(flag)) {
    tableError(where + "the member a flag is bound to must be of the flag's kind");
  }
  for (const std::string& value : flag.values) {
    if (value.empty() || value.find_first_of(" \t\n") != std::string::npos) {
      tableError(where + "an offered value must be a non-empty word");
    }
    // For an integer flag "106" passes and "abc" is a table error; the values of a text flag need
    // only be non-empty words.
    if (flag.kind == FlagKind::Integer && !parseInteger(value)) {
      tableError(where + "the values of an integer flag must be integers");
    }
  }
}

}  // namespace brivon::cli
