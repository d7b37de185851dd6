// Shell completion scripts generated from the command table: subcommand
// names, every command's flags and shorthands, and fixed argument words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/flag.h"

namespace brivon::cli {

enum class Shell { Bash, Zsh, Fish, PowerShell };

// "bash", "zsh", "fish" or "powershell".
std::optional<Shell> shellNamed(std::string_view name);

struct CompletionCommand {
  std::string name;
  std::string shortHelp;
  std::vector<Flag> flags;            // its own flags and --help
  std::vector<std::string> argWords;  // offered for its positional arguments
};

struct CompletionTable {
  std::string program;
  std::vector<Flag> rootFlags;    // accepted only before a subcommand is named (--help)
  std::vector<Flag> globalFlags;  // accepted everywhere
  std::vector<CompletionCommand> commands;
};

std::string completionScript(Shell shell, const CompletionTable& table);

}  // namespace brivon::cli
