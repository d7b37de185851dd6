/*
 * Lays out usage and help text from a UsageLayout. renderHelp puts the description above
 * renderUsage, which builds the text in blocks and leaves out tables with nothing to show;
 * commands and flags are sorted by name and aligned by display width. The tables sort their own
 * copies, so the caller's layout keeps its order.
 */
#include "cli/help_layout.h"

#include <algorithm>

#include "base/text.h"
#include "cli/value_syntax.h"

namespace brivon::cli {
namespace {

// Command names get at least this many columns, which keeps short lists
// from looking cramped.
constexpr std::size_t kMinNameColumn = 11;

std::string trimTrailingBlanks(std::string_view s) {
  const std::size_t end = s.find_last_not_of(" \t\r\n");
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::string flagColumn(const Flag& flag) {
  // Both forms put the name at the same column: "  -t, --" and "      --" are eight characters
  // each.
  std::string column =
      flag.shorthand != 0 ? std::string("  -") + flag.shorthand + ", --" : std::string("      --");
  column += flag.name;
  const std::string type = valueTypeName(flag.kind);
  if (!type.empty()) column += " " + type;
  return column;
}

std::string commandTable(std::vector<CommandSummary> commands) {
  std::sort(commands.begin(), commands.end(),
            [](const CommandSummary& a, const CommandSummary& b) { return a.name < b.name; });
  std::size_t width = kMinNameColumn;
  // With names of 3 and 14 columns the width is 14; were both short it would stay 11.
  for (const auto& c : commands) width = std::max(width, text::displayWidth(c.name));
  std::string out;
  for (const auto& c : commands) {
    // A command without help would leave its padding at the line's end. The newline goes on
    // afterwards, since the trim would remove it too.
    out += trimTrailingBlanks("  " + text::padRightDisplay(c.name, width) + " " + c.shortHelp);
    out += '\n';
  }
  return out;
}

}  // namespace

std::string defaultNote(const Flag& flag) {
  const std::string& d = flag.defaultValue;
  if (d.empty()) return "";
  switch (flag.kind) {
    case FlagKind::Text:
      return " (default " + doubleQuoted(d) + ")";
    case FlagKind::Integer: {
      const auto value = parseInteger(d);
      // A default of 0 gets no note, just as a switch that is off by default gets none; "106"
      // gives (default 106).
      return value && *value != 0 ? " (default " + std::to_string(*value) + ")" : "";
    }
    case FlagKind::Switch: {
      const auto on = parseSwitch(d);
      return on && *on ? " (default true)" : "";
    }
    case FlagKind::TextList:
      return "";
  }
  return "";
}

std::string renderFlagTable(std::vector<Flag> flags) {
  std::sort(flags.begin(), flags.end(),
            [](const Flag& a, const Flag& b) { return a.name < b.name; });
  std::size_t width = 0;
  for (const Flag& flag : flags) width = std::max(width, text::displayWidth(flagColumn(flag)));
  std::string out;
  for (const Flag& flag : flags) {
    out += trimTrailingBlanks(text::padRightDisplay(flagColumn(flag), width) + "   " + flag.help +
                              defaultNote(flag));
    out += '\n';
  }
  return out;
}

std::string renderUsage(const UsageLayout& layout) {
  std::vector<std::string> blocks;
  std::string usage = "Usage:\n";
  for (const auto& line : layout.usageLines) usage += "  " + line + "\n";
  blocks.push_back(usage);
  if (!layout.commands.empty()) {
    blocks.push_back("Available Commands:\n" + commandTable(layout.commands));
  }
  if (!layout.flags.empty()) blocks.push_back("Flags:\n" + renderFlagTable(layout.flags));
  if (!layout.globalFlags.empty()) {
    blocks.push_back("Global Flags:\n" + renderFlagTable(layout.globalFlags));
  }
  if (!layout.commands.empty()) {
    blocks.push_back("Use \"" + layout.commandPath +
                     " [command] --help\" for more information about a command.\n");
  }
  std::string out;
  // Each block ends in a newline of its own, so one more between two blocks makes a single blank
  // line.
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i > 0) out += '\n';
    out += blocks[i];
  }
  return out;
}

std::string renderHelp(std::string_view description, const UsageLayout& layout) {
  const std::string paragraph = trimTrailingBlanks(description);
  // A description of nothing but blanks counts as empty and adds no blank lines above the usage.
  if (paragraph.empty()) return renderUsage(layout);
  return paragraph + "\n\n" + renderUsage(layout);
}

}  // namespace brivon::cli
