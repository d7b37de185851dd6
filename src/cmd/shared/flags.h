// The flags that several commands share, each defined once: a command may
// give one its own help text, never another letter or kind.
#pragma once

#include <string>

#include "cli/flag.h"

namespace brivon::cmd::flags {

cli::Flag name(std::string help);     // -n, --name (text)
cli::Flag begin(std::string help);    // -b, --begin (text)
cli::Flag end(std::string help);      // -e, --end (text)
cli::Flag content(std::string help);  // -c, --content (text)
cli::Flag file(std::string help);     // -F, --file (text): an activity file
cli::Flag confirm();                  // --confirm (switch): "跳过确认提示"

}  // namespace brivon::cmd::flags
