// Renders help and usage text. Columns are aligned by terminal width, so
// Chinese names and texts line up with ASCII ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/flag.h"

namespace brivon::cli {

struct CommandSummary {
  std::string name;
  std::string shortHelp;
};

struct UsageLayout {
  std::vector<std::string> usageLines;   // "brivon get [activityId] [flags]"
  std::vector<CommandSummary> commands;  // listed sorted by name
  std::vector<Flag> flags;               // listed sorted by name
  std::vector<Flag> globalFlags;         // listed sorted by name
  std::string commandPath;               // for the closing hint, when there are commands
};

// Usage:, Available Commands:, Flags:, Global Flags: and the closing hint,
// each block after the first preceded by an empty line; ends with one line
// break.
std::string renderUsage(const UsageLayout& layout);

// The description paragraph (trailing blanks dropped), an empty line, then
// the usage. Without a description, the usage alone.
std::string renderHelp(std::string_view description, const UsageLayout& layout);

// What follows a flag's help when its default is worth showing:
// " (default 106)", " (default \"https://...\")", " (default true)"; empty
// when the default is empty, zero or false, and for a list.
std::string defaultNote(const Flag& flag);

// One line per flag, sorted by name:
//   "  -t, --type int   <help> (default 106)"
//   "      --server string   <help> (default \"https://...\")"
// The help texts start three columns after the widest flag column. The
// default is shown unless it is empty, zero or false.
std::string renderFlagTable(std::vector<Flag> flags);

}  // namespace brivon::cli
