/*
 * Turns a shell's typed name into a Shell and hands the command table to that shell's script
 * builder. Names match in exact case only, and any other gives nullopt, which a caller must rule
 * out first.
 */
#include "cli/completion.h"

#include "cli/completion_scripts.h"

namespace brivon::cli {

std::optional<Shell> shellNamed(std::string_view name) {
  if (name == "bash") return Shell::Bash;
  if (name == "zsh") return Shell::Zsh;
  if (name == "fish") return Shell::Fish;
  if (name == "powershell") return Shell::PowerShell;
  return std::nullopt;
}

std::string completionScript(Shell shell, const CompletionTable& table) {
  switch (shell) {
    case Shell::Bash:
      return completion::bashScript(table);
    case Shell::Zsh:
      return completion::zshScript(table);
    case Shell::Fish:
      return completion::fishScript(table);
    case Shell::PowerShell:
      return completion::powershellScript(table);
  }
  // Reached only by a value outside the enum.
  return "";
}

}  // namespace brivon::cli
