// The program's commands: a root that only dispatches, its persistent flags
// and one level of subcommands, plus the built-in `help` and `completion`
// (and `version` with the root's --version, when a version is given).
// Parsing, help, usage, the failure report, suggestions and completion
// scripts all come from the one table registered here.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "cli/command.h"
#include "cli/completion.h"
#include "cli/flag_set.h"
#include "cli/help_layout.h"
#include "cli/man_page.h"

namespace brivon::cli {

class CommandTree {
 public:
  // `root.use` names the program and its help texts head the root help.
  // The root only dispatches: a root handler or root flags are table errors,
  // and its argument rule is not used. `persistentFlags` are accepted by
  // every command, before or after its name. A non-empty `version` gives
  // the root a --version switch and adds a `version` command; both print
  // "<program> <version>" and a line break on the output.
  CommandTree(Command root, std::vector<Flag> persistentFlags, std::string version = {});

  // A missing handler, an empty, dashed or taken name, or a flag that
  // clashes with a persistent flag or with -h/--help is a table error.
  void add(Command sub);

  // Runs one command line (the words after the program name): finds the
  // subcommand, parses its flags, prints help when asked, checks the
  // argument count and calls the handler with `out` and `err`. A failure is
  // reported on `err` ("Error: ..." and the usage summary, or the
  // unknown-command hint) and returned; printing it once more is the
  // caller's job.
  Status run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;

  // What the manual page shows: the root's help texts and flags (its own
  // and the persistent ones) and every command, the built-in ones included,
  // with the usage line its help prints, its help text and its own flags.
  // No closing sections; the caller adds them.
  ManualTable manualTable() const;

 private:
  enum class Builtin { None, Help, Completion, Version };
  struct Entry {
    Command command;
    std::string name;
    FlagSet local;  // its own flags and --help
    FlagSet all;    // local and the persistent flags
    Builtin builtin = Builtin::None;
  };
  struct Location {
    const Entry* entry = nullptr;   // null: `unknownWord` names no command
    std::vector<std::string> rest;  // the line without the subcommand's name
    std::string unknownWord;
  };

  void addEntry(Command command, Builtin builtin);
  const Entry* find(std::string_view name) const;
  Location locate(const std::vector<std::string>& args) const;
  const Flag* flagBeforeSubcommand(const std::function<const Flag*(const FlagSet&)>& lookup) const;
  Result<std::vector<std::string>> parse(const Entry& entry, const std::vector<std::string>& words,
                                         Values& values) const;
  Status dispatch(const Entry& entry, const Invocation& invocation) const;

  UsageLayout layoutOf(const Entry& entry) const;
  std::string useLineOf(const Entry& entry) const;
  std::string usageOf(const Entry& entry) const;
  std::string helpOf(const Entry& entry) const;
  Status fail(const Entry& entry, const Error& error, std::ostream& err) const;
  Status failUnknownCommand(const std::string& word, std::ostream& err) const;

  Status runHelp(const Invocation& invocation) const;
  Status runCompletion(const Invocation& invocation) const;
  Status runVersion(const Invocation& invocation) const;
  CompletionTable completionTable() const;

  Entry root_;
  std::vector<Flag> persistent_;
  std::vector<Entry> subcommands_;
  std::string version_;
};

}  // namespace brivon::cli
