// --json: a command prints the service's `data` of its call for scripts
// (`brivon list --json | jq`), laid out for reading but otherwise exactly
// as received, and nothing else.
#pragma once

#include <iosfwd>
#include <string>

#include "base/error.h"

namespace brivon::cmd {

// `rawData` indented by two spaces, keys in the order received, numbers
// as spelled, then a line break; absent data prints null. Fails with
// "输出JSON失败: %w" only for data nested beyond the parser's limit.
Status printServiceData(std::ostream& out, const std::string& rawData);

}  // namespace brivon::cmd
