// The program's manual page, written as man(7) troff from the same command
// table that drives parsing, help and completion, so the page can never
// describe another set of commands or flags than the program has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/flag.h"

namespace brivon::cli {

struct ManualCommand {
  std::string name;
  std::string usage;        // as help shows it: "brivon get [activityId] [flags]"
  std::string summary;      // the short help, as the command list shows it
  std::string description;  // the long help; may be empty
  std::vector<Flag> flags;  // its own flags, without the --help every command has
};

// One item of a prose section: a term (an environment variable, a path)
// and what it means, one paragraph that troff fills. Both are plain text;
// the page escapes them.
struct ManualNote {
  std::string term;
  std::string text;
};

struct ManualSection {
  std::string title;  // "ENVIRONMENT"
  std::vector<ManualNote> notes;
};

struct ManualTable {
  std::string program;
  std::string shortHelp;          // the NAME line
  std::string longHelp;           // DESCRIPTION
  // The SYNOPSIS of a program without commands, as plain text
  // ("app [--port N]"); a program with commands has one line per command.
  std::string synopsis;
  std::vector<Flag> globalFlags;  // the root's flags with the persistent ones
  std::vector<ManualCommand> commands;
  std::vector<ManualSection> closingSections;  // after COMMANDS, in this order
};

// The whole page: NAME, SYNOPSIS, DESCRIPTION, GLOBAL OPTIONS, COMMANDS
// (one subsection per command, sorted by name, with its usage, its summary,
// its description and its flags sorted by name, each with the default help
// shows), then the closing sections. GLOBAL OPTIONS and COMMANDS are left
// out when the table has no such flags or commands; the SYNOPSIS of a table
// without commands is its `synopsis`. `version` goes into the page's footer.
// Descriptions keep their line breaks and indentation. The text is UTF-8 and
// says so on its first line, for preconv.
std::string manPage(const ManualTable& table, std::string_view version);

// `page` (as manPage writes it, without a date) with `date` ("2026-12-14")
// as the date of its .TH line; a page whose first request is no such .TH
// line comes back unchanged.
std::string withDate(std::string page, std::string_view date);

// Sections as manPage writes its closing ones, in the given order: each
// note a tagged paragraph with its term in bold. For sections that follow a
// page manPage wrote.
std::string manSections(const std::vector<ManualSection>& sections);

// Plain text made safe as troff input: backslashes become "\e", every '-'
// becomes "\-" (so options copied from the page are typed right), and a line
// that would start with '.' or '\'' (a request to troff) starts with "\&".
// Line breaks are kept.
std::string troffEscape(std::string_view text);

}  // namespace brivon::cli
