#include "cli/man_page.h"

#include <algorithm>

#include "base/text.h"
#include "cli/help_layout.h"

namespace brivon::cli {
namespace {

// A macro's argument in double quotes; a quote inside one is "\(dq".
std::string quotedArgument(std::string_view text) {
  std::string out = "\"";
  for (char c : troffEscape(text)) {
    if (c == '"') {
      out += "\\(dq";
    } else if (c == '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Text as it was written, line by line: no filling (Chinese lines joined by
// troff would gain a blank between them) and indentation kept. An empty
// line becomes vertical space rather than a blank input line.
std::string literalBlock(std::string_view text) {
  std::string out = ".nf\n";
  std::string_view rest = text;
  const std::size_t end = rest.find_last_not_of(" \t\r\n");
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(0, end + 1);
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    const std::string_view line = rest.substr(0, nl);
    out += text::trimSpace(line).empty() ? std::string(".sp") : troffEscape(line);
    out += '\n';
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
  }
  return out + ".fi\n";
}

// A paragraph of plain text as troff input lines; nothing for an empty
// text, which would be a blank input line.
std::string textLines(std::string_view text) {
  return text.empty() ? std::string() : troffEscape(text) + "\n";
}

// "\fB\-t\fR, \fB\-\-type\fR \fIint\fR"
std::string flagTag(const Flag& flag) {
  std::string tag;
  if (flag.shorthand != 0)
    tag += "\\fB" + troffEscape(std::string("-") + flag.shorthand) + "\\fR, ";
  tag += "\\fB" + troffEscape("--" + flag.name) + "\\fR";
  const std::string type = valueTypeName(flag.kind);
  if (!type.empty()) tag += " \\fI" + troffEscape(type) + "\\fR";
  return tag;
}

std::string flagList(std::vector<Flag> flags) {
  std::sort(flags.begin(), flags.end(),
            [](const Flag& a, const Flag& b) { return a.name < b.name; });
  std::string out;
  for (const Flag& flag : flags) {
    out += ".TP\n" + flagTag(flag) + "\n" + textLines(flag.help + defaultNote(flag));
  }
  return out;
}

}  // namespace

std::string troffEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    lineStart = c == '\n';
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

std::string manPage(const ManualTable& table, std::string_view version) {
  const std::string program = troffEscape(table.program);
  std::string out =
      ".\\\" -*- coding: UTF-8 -*-\n"
      ".\\\" Written from the program's command table at build time; edit the\n"
      ".\\\" table, not this page.\n";
  out += ".TH " + quotedArgument(upper(table.program)) + " 1 \"\" " +
         quotedArgument(table.program + " " + std::string(version)) + " \"User Commands\"\n";
  // Left-aligned: a run of Chinese text has no blanks to widen, so
  // justified lines beside one cannot be filled out. Not hyphenated: the
  // English words are commands, flags and paths, to be typed as shown.
  out += ".ad l\n.nh\n";

  out += ".SH NAME\n" + program + " \\- " + troffEscape(table.shortHelp) + "\n";

  std::vector<ManualCommand> commands = table.commands;
  std::sort(commands.begin(), commands.end(),
            [](const ManualCommand& a, const ManualCommand& b) { return a.name < b.name; });

  out += ".SH SYNOPSIS\n.nf\n";
  if (commands.empty()) {
    out += "\\fB" + troffEscape(table.synopsis.empty() ? table.program : table.synopsis) + "\\fR\n";
  } else {
    out += "\\fB" + program +
           "\\fR [\\fIglobal options\\fR] \\fIcommand\\fR [\\fIflags\\fR] [\\fIarguments\\fR]\n";
  }
  for (const ManualCommand& command : commands) {
    out += "\\fB" + troffEscape(command.usage) + "\\fR\n";
  }
  out += ".fi\n";

  out += ".SH DESCRIPTION\n";
  out += literalBlock(table.longHelp.empty() ? table.shortHelp : table.longHelp);

  if (!table.globalFlags.empty()) {
    out += ".SH \"GLOBAL OPTIONS\"\n";
    out += flagList(table.globalFlags);
  }

  if (!commands.empty()) out += ".SH COMMANDS\n";
  for (const ManualCommand& command : commands) {
    out += ".SS " + quotedArgument(command.name) + "\n";
    out += ".nf\n\\fB" + troffEscape(command.usage) + "\\fR\n.fi\n";
    if (!command.summary.empty()) out += ".PP\n" + textLines(command.summary);
    if (!command.description.empty() && command.description != command.summary) {
      out += ".PP\n" + literalBlock(command.description);
    }
    if (!command.flags.empty()) out += ".PP\nFlags:\n" + flagList(command.flags);
  }

  return out + manSections(table.closingSections);
}

std::string withDate(std::string page, std::string_view date) {
  // The .TH line is the first that is no comment: ".TH "NAME" 1 "" ...".
  std::size_t at = 0;
  while (page.compare(at, 3, ".\\\"") == 0) {
    const std::size_t nl = page.find('\n', at);
    if (nl == std::string::npos) return page;
    at = nl + 1;
  }
  if (page.compare(at, 5, ".TH \"") != 0) return page;
  const std::size_t nameEnd = page.find("\" 1 \"\" ", at + 5);
  const std::size_t lineEnd = page.find('\n', at);
  if (nameEnd == std::string::npos || nameEnd > lineEnd) return page;
  // A date is digits and dashes, which troff takes as they are; escaped,
  // "\-" would keep man and mandoc from reading it as a date.
  page.replace(nameEnd + 4, 2, "\"" + std::string(date) + "\"");
  return page;
}

std::string manSections(const std::vector<ManualSection>& sections) {
  std::string out;
  for (const ManualSection& section : sections) {
    out += ".SH " + quotedArgument(section.title) + "\n";
    for (const ManualNote& note : section.notes) {
      out += ".TP\n\\fB" + troffEscape(note.term) + "\\fR\n" + textLines(note.text);
    }
  }
  return out;
}

}  // namespace brivon::cli
