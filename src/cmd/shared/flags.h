// The flags that several commands share, each defined once: a command may
// give one its own help text, never another letter or kind. Each is bound to
// the member of the command's options that receives it.
#pragma once

#include <string>

#include "cli/flag.h"

namespace brivon::cmd::flags {

cli::Flag name(std::string& target, std::string help);     // -n, --name (text)
cli::Flag begin(std::string& target, std::string help);    // -b, --begin (text)
cli::Flag end(std::string& target, std::string help);      // -e, --end (text)
cli::Flag content(std::string& target, std::string help);  // -c, --content (text)
cli::Flag file(std::string& target, std::string help);     // -F, --file (text): an activity file
cli::Flag confirm(bool& target);  // --confirm (switch): "跳过确认提示"
cli::Flag json(bool& target);     // --json (switch): the service's data for scripts

}  // namespace brivon::cmd::flags
