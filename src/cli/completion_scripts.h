// One script builder per shell; completionScript() picks among them.
#pragma once

#include <string>

#include "cli/completion.h"

namespace brivon::cli::completion {

std::string bashScript(const CompletionTable& table);
std::string zshScript(const CompletionTable& table);
std::string fishScript(const CompletionTable& table);
std::string powershellScript(const CompletionTable& table);

}  // namespace brivon::cli::completion
