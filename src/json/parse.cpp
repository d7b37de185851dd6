#include <string>

#include "json/generic.h"
#include "json/json.h"
#include "json/prepare.h"

namespace brivon::json {
namespace {

bool onlyWhitespace(std::string_view s) {
  return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// nlohmann's what() reads "[json.exception.parse_error.101] parse error at
// line 1, column 5: syntax error while parsing value - invalid literal; ...".
// Users see this after a Chinese prefix, so keep only position and cause.
std::string shortMessage(std::string_view what) {
  if (what.substr(0, 1) == "[") {
    const auto close = what.find("] ");
    if (close != std::string_view::npos) what.remove_prefix(close + 2);
  }
  constexpr std::string_view kAt = "parse error at ";
  if (what.substr(0, kAt.size()) != kAt) return std::string(what);
  what.remove_prefix(kAt.size());
  std::string position;
  const auto colon = what.find(": ");
  if (colon != std::string_view::npos) {
    position = std::string(what.substr(0, colon));
    what.remove_prefix(colon + 2);
  }
  const auto dash = what.find(" - ");
  if (what.substr(0, 13) == "syntax error " && dash != std::string_view::npos) {
    what.remove_prefix(dash + 3);
  }
  std::string out = "invalid JSON";
  if (!position.empty()) out += " at " + position;
  out += ": ";
  out += what;
  return out;
}

template <class J>
Result<J> parseAs(std::string_view text, detail::PrepareOptions options) {
  if (onlyWhitespace(text)) return Error{"unexpected end of JSON input"};
  // nlohmann skips a leading byte order mark; the service's decoder and
  // rawMember() do not, and both must agree on what is JSON.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    return Error{"invalid JSON at line 1, column 1: unexpected byte order mark"};
  }
  auto prepared = detail::prepareForParse(text, options);
  if (!prepared) return prepared.error();
  try {
    return J::parse(*prepared);
  } catch (const nlohmann::json::exception& e) {
    return Error{shortMessage(e.what())};
  }
}

}  // namespace

Result<Value> parse(std::string_view text) {
  auto parsed = parseAs<Value>(text, {.negativeZeroAsFloat = true});
  if (parsed) detail::makeGeneric(*parsed, /*repairStrings=*/false);  // already repaired
  return parsed;
}

Result<Document> parseDocument(std::string_view text) {
  return parseAs<Document>(text, {.negativeZeroAsFloat = false});
}

}  // namespace brivon::json
