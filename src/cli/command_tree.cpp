/*
 * Keeps a root command and one level of subcommands, and runs a command line against them in two
 * passes. The first pass looks for the subcommand's name, skipping flags by definitions from the
 * whole table; the second reads the line again with only the chosen entry's flags and stores their
 * values. After that come version, help, the argument count and the handler, in that order. Help,
 * usage, completion and the manual are drawn from the same entries.
 */
#include "cli/command_tree.h"

#include <algorithm>
#include <ostream>

#include "cli/suggestions.h"
#include "cli/table_error.h"
#include "cli/value_syntax.h"
#include "cli/word_reader.h"

namespace brivon::cli {
namespace {

Flag helpFlag(const std::string& commandName) {
  return Flag{"help", 'h', FlagKind::Switch, "", "help for " + commandName};
}

// While the subcommand is being looked for, a flag nobody defines is read as
// a switch: its error is reported later, by the parse of the command found.
const Flag kUnknownFlag{"", 0, FlagKind::Switch, "", ""};

// Built-in commands have a null handler: the constructor hands them straight to addEntry, past the
// handler check in add, and dispatch picks their code by the Builtin tag.
Command helpCommand(const std::string& program) {
  return Command{"help [command]",
                 "Help about any command",
                 "Help provides help for any command in the application.\n"
                 "Simply type " +
                     program + " help [path to command] for full details.",
                 ArgRule::any(),
                 {},
                 nullptr};
}

// The rule of exactly one word is what lets runCompletion read the first argument without a check.
Command completionCommand(const std::string& program) {
  return Command{"completion <bash|zsh|fish|powershell>",
                 "Generate the autocompletion script for the specified shell",
                 "Generate the autocompletion script for " + program +
                     " for the specified shell.\n"
                     "\n"
                     "  bash:  source <(" +
                     program +
                     " completion bash)\n"
                     "  zsh:   " +
                     program + " completion zsh > \"${fpath[1]}/_" + program +
                     "\"\n"
                     "  fish:  " +
                     program +
                     " completion fish | source\n"
                     "  powershell:  " +
                     program + " completion powershell | Out-String | Invoke-Expression",
                 ArgRule::exactly(1),
                 {},
                 nullptr};
}

// "Did you mean this?" with the flags close to an unknown "--name".
Error withCloseFlags(Error error, const std::string& unknownName, const FlagSet& flags) {
  if (unknownName.empty()) return error;
  std::vector<std::string> names;
  for (const Flag& flag : flags.all()) names.push_back(flag.name);
  std::sort(names.begin(), names.end());
  const std::vector<std::string> close = closeNames(unknownName, names);
  if (close.empty()) return error;
  error.message += "\n\nDid you mean this?\n";
  for (const std::string& name : close) error.message += "\t--" + name + "\n";
  return error;
}

Flag versionFlag(const std::string& program) {
  return Flag{"version", 0, FlagKind::Switch, "", "version for " + program};
}

Command versionCommand(const std::string& program) {
  return Command{"version", "Print the version of " + program, "", ArgRule::any(), {}, nullptr};
}

}  // namespace

// persistent_ is filled before the body runs because addEntry merges it into each entry, and
// root_.name is set before the flags and built-ins are made because their help texts contain it.
CommandTree::CommandTree(Command root, std::vector<Flag> persistentFlags, std::string version)
    : persistent_(std::move(persistentFlags)), version_(std::move(version)) {
  root_.name = commandName(root);
  if (root_.name.empty()) tableError("the root command needs a name");
  if (root.handler) tableError("the root command only dispatches; it takes no handler");
  if (!root.flags.empty()) {
    tableError("the root command takes no flags of its own; pass persistent flags instead");
  }
  root_.command = std::move(root);
  root_.local.add(helpFlag(root_.name));
  if (!version_.empty()) root_.local.add(versionFlag(root_.name));
  root_.all.add(root_.local.all());
  root_.all.add(persistent_);
  // The built-ins go in first, so a later add of "help" or "completion" is the one refused as a
  // duplicate; "version" stays free when no version is given.
  addEntry(helpCommand(root_.name), Builtin::Help);
  addEntry(completionCommand(root_.name), Builtin::Completion);
  if (!version_.empty()) addEntry(versionCommand(root_.name), Builtin::Version);
}

void CommandTree::add(Command sub) {
  if (!sub.handler) tableError("command \"" + sub.use + "\" has no handler");
  addEntry(std::move(sub), Builtin::None);
}

void CommandTree::addEntry(Command command, Builtin builtin) {
  Entry entry;
  entry.name = commandName(command);
  if (entry.name.empty() || entry.name[0] == '-') {
    tableError("command \"" + command.use + "\" needs a name that does not begin with a dash");
  }
  if (find(entry.name) != nullptr) tableError("command \"" + entry.name + "\" is added twice");
  // The command's own flags go in before --help, so a command that declares "help" or 'h' itself
  // is stopped when --help is added. command.flags is left without --help, which manualTable
  // relies on.
  entry.local.add(command.flags);
  entry.local.add(helpFlag(entry.name));
  entry.all.add(entry.local.all());
  entry.all.add(persistent_);
  entry.command = std::move(command);
  entry.builtin = builtin;
  subcommands_.push_back(std::move(entry));
}

// The pointer leads into subcommands_ and may dangle after another add, which can move the
// entries. The root is never found here.
const CommandTree::Entry* CommandTree::find(std::string_view name) const {
  for (const Entry& entry : subcommands_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Before the subcommand is known, a flag is looked up on the root, then on
// every subcommand, preferring a definition that takes a value: so
// "brivon -n x create" skips x and still finds create.
const Flag* CommandTree::flagBeforeSubcommand(
    const std::function<const Flag*(const FlagSet&)>& lookup) const {
  if (const Flag* flag = lookup(root_.all)) return flag;
  const Flag* found = nullptr;
  for (const Entry& entry : subcommands_) {
    const Flag* flag = lookup(entry.all);
    // Only whether a value follows matters here, since parse looks the flag up again. If -s is a
    // switch in one command and takes a value in another, the second wins in either order.
    if (flag != nullptr && (found == nullptr || takesValue(*flag))) found = flag;
  }
  // The result is never null, so locate can get past a flag that no command defines and recognise
  // it by this object's address.
  return found != nullptr ? found : &kUnknownFlag;
}

// The subcommand is the first positional word.
CommandTree::Location CommandTree::locate(const std::vector<std::string>& args) const {
  auto byName = [this](std::string_view name) {
    return flagBeforeSubcommand([name](const FlagSet& set) { return set.byName(name); });
  };
  auto byShorthand = [this](char shorthand) {
    return flagBeforeSubcommand(
        [shorthand](const FlagSet& set) { return set.byShorthand(shorthand); });
  };
  WordReader reader(args, byName, byShorthand);
  bool unknownFlag = false;
  for (;;) {
    auto word = reader.next();
    // A malformed line leaves the root in charge; its parse reports it.
    if (!word || !*word) break;
    if ((*word)->flag != nullptr) {
      unknownFlag |= (*word)->flag == &kUnknownFlag;
      continue;
    }
    const std::size_t index = (*word)->index;
    const Entry* entry = find(args[index]);
    // After a flag nobody defines, the word is more likely that flag's
    // value ("--sever http://x list") than a command: the root's parse
    // reports the flag.
    if (entry == nullptr && unknownFlag) break;
    if (entry == nullptr) return Location{nullptr, {}, args[index]};
    // Only the name is cut out; flags and a "--" before it stay. From {"--", "get", "-3"} index 1
    // goes and {"--", "-3"} is left, so -3 still reads as a positional word.
    std::vector<std::string> rest = args;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(index));
    return Location{entry, std::move(rest), {}};
  }
  return Location{&root_, args, {}};
}

// Flags are looked up in this entry alone, so one that locate accepted from another subcommand is
// an error here. The first failure ends the parse; values set before it stay in `values`, which
// run then drops.
Result<std::vector<std::string>> CommandTree::parse(const Entry& entry,
                                                    const std::vector<std::string>& words,
                                                    Values& values) const {
  WordReader reader(
      words, [&entry](std::string_view name) { return entry.all.byName(name); },
      [&entry](char shorthand) { return entry.all.byShorthand(shorthand); });
  std::vector<std::string> positionals;
  for (;;) {
    auto word = reader.next();
    if (!word) return withCloseFlags(word.error(), reader.unknownName(), entry.all);
    if (!*word) return positionals;
    if ((*word)->flag == nullptr) {
      positionals.push_back(std::move((*word)->value));
    } else if (Status set = values.set((*word)->flag->name, (*word)->value); !set) {
      return set.error();
    }
  }
}

Status CommandTree::run(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) const {
  const Location location = locate(args);
  if (location.entry == nullptr) return failUnknownCommand(location.unknownWord, err);
  const Entry& entry = *location.entry;

  Values values;
  for (const Flag& flag : entry.all.all()) values.declare(flag);
  auto positionals = parse(entry, location.rest, values);
  // This precedes the help test, so a line with both --help and a malformed flag reports the flag.
  if (!positionals) return fail(entry, positionals.error(), err);

  // The version_ test guards the lookup, because the root has a version flag only when a version
  // was given. A subcommand may still define a --version of its own, since this branch is for the
  // root.
  if (&entry == &root_ && !version_.empty() && values.on("version") && !values.on("help")) {
    return runVersion(Invocation{values, {}, out, err});
  }
  // The root goes no further than this, so its null handler is never called and its argument rule
  // never read. Help also comes before the count check: a command that needs one word prints help
  // for "--help" alone.
  if (&entry == &root_ || values.on("help")) {
    out << helpOf(entry);
    return Status::Ok();
  }
  if (Status counted = entry.command.args.check(positionals->size()); !counted) {
    return fail(entry, counted.error(), err);
  }
  // The invocation refers to the local `values`, so a handler must not keep that reference after
  // it returns. The words are moved out here, which is why they are counted first.
  const Invocation invocation{values, std::move(*positionals), out, err};
  if (Status done = dispatch(entry, invocation); !done) return fail(entry, done.error(), err);
  return Status::Ok();
}

Status CommandTree::dispatch(const Entry& entry, const Invocation& invocation) const {
  switch (entry.builtin) {
    case Builtin::Help:
      return runHelp(invocation);
    case Builtin::Completion:
      return runCompletion(invocation);
    case Builtin::Version:
      return runVersion(invocation);
    case Builtin::None:
      break;
  }
  return entry.command.handler(invocation);
}

UsageLayout CommandTree::layoutOf(const Entry& entry) const {
  UsageLayout layout;
  if (&entry == &root_) {
    layout.usageLines = {root_.name + " [flags]", root_.name + " [command]"};
    for (const Entry& sub : subcommands_) {
      layout.commands.push_back(CommandSummary{sub.name, sub.command.shortHelp});
    }
    layout.flags = root_.all.all();
    layout.commandPath = root_.name;
    return layout;
  }
  layout.usageLines = {useLineOf(entry)};
  layout.flags = entry.local.all();
  layout.globalFlags = persistent_;
  return layout;
}

// With the program "app", a use of "get [id]" becomes "app get [id] [flags]"; a use that already
// contains "[flags]" gets no second one.
std::string CommandTree::useLineOf(const Entry& entry) const {
  std::string useLine = root_.name + " " + entry.command.use;
  if (entry.command.use.find("[flags]") == std::string::npos) useLine += " [flags]";
  return useLine;
}

std::string CommandTree::usageOf(const Entry& entry) const { return renderUsage(layoutOf(entry)); }

std::string CommandTree::helpOf(const Entry& entry) const {
  const Command& c = entry.command;
  return renderHelp(c.longHelp.empty() ? c.shortHelp : c.longHelp, layoutOf(entry));
}

Status CommandTree::fail(const Entry& entry, const Error& error, std::ostream& err) const {
  err << "Error: " << error.message << "\n" << usageOf(entry) << "\n";
  return error;
}

Status CommandTree::failUnknownCommand(const std::string& word, std::ostream& err) const {
  std::vector<std::string> names;
  for (const Entry& entry : subcommands_) {
    if (entry.builtin != Builtin::Help) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  std::string message =
      "unknown command " + doubleQuoted(word) + " for " + doubleQuoted(root_.name);
  const std::vector<std::string> close = closeNames(word, names);
  if (!close.empty()) {
    message += "\n\nDid you mean this?\n";
    for (const std::string& name : close) message += "\t" + name + "\n";
  }
  err << "Error: " << message << "\n"
      << "Run '" << root_.name << " --help' for usage.\n";
  // The returned error carries the suggestions but not the "Run ..." line, which is only printed.
  return Error{message};
}

// Only the first word is looked up. An unknown topic is answered on the normal output and counts
// as success, so neither fail nor an error status is involved.
Status CommandTree::runHelp(const Invocation& invocation) const {
  if (invocation.args.empty()) {
    invocation.out << helpOf(root_);
    return Status::Ok();
  }
  if (const Entry* entry = find(invocation.args[0])) {
    invocation.out << helpOf(*entry);
    return Status::Ok();
  }
  invocation.out << "Unknown help topic " << doubleQuoted(invocation.args[0]) << "\n"
                 << usageOf(root_);
  return Status::Ok();
}

Status CommandTree::runCompletion(const Invocation& invocation) const {
  const auto shell = shellNamed(invocation.args[0]);
  if (!shell) {
    return Error{"unsupported shell " + doubleQuoted(invocation.args[0]) +
                 ": use bash, zsh, fish or powershell"};
  }
  invocation.out << completionScript(*shell, completionTable());
  return Status::Ok();
}

Status CommandTree::runVersion(const Invocation& invocation) const {
  invocation.out << root_.name << " " << version_ << "\n";
  return Status::Ok();
}

CompletionTable CommandTree::completionTable() const {
  CompletionTable table;
  table.program = root_.name;
  table.rootFlags = root_.local.all();
  table.globalFlags = persistent_;
  // The topics need a loop of their own: help is registered first, so in the loop below its entry
  // is filled before the later names have been seen.
  std::vector<std::string> topics;
  for (const Entry& entry : subcommands_) {
    if (entry.builtin != Builtin::Help) topics.push_back(entry.name);
  }
  std::sort(topics.begin(), topics.end());
  for (const Entry& entry : subcommands_) {
    CompletionCommand command{entry.name, entry.command.shortHelp, entry.local.all(), {}};
    if (entry.builtin == Builtin::Help) command.argWords = topics;
    if (entry.builtin == Builtin::Completion)
      command.argWords = {"bash", "zsh", "fish", "powershell"};
    table.commands.push_back(std::move(command));
  }
  return table;
}

ManualTable CommandTree::manualTable() const {
  ManualTable table;
  table.program = root_.name;
  table.shortHelp = root_.command.shortHelp;
  table.longHelp = root_.command.longHelp;
  table.globalFlags = root_.all.all();
  for (const Entry& entry : subcommands_) {
    const Command& c = entry.command;
    // c.flags lacks the --help that addEntry put only into the entry's sets; the root's --help is
    // already among globalFlags.
    table.commands.push_back(
        ManualCommand{entry.name, useLineOf(entry), c.shortHelp, c.longHelp, c.flags});
  }
  return table;
}

}  // namespace brivon::cli
