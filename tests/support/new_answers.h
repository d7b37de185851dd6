// The answers and the request the tests of new share, spelled once for
// the in-process dialogues and the end-to-end failures.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "support/default_create_body.h"

namespace brivon::testing::newing {

// Answers up to the form: name, no description, the type menu answer, and
// two full dates.
inline std::string basics(const std::string& typeAnswer) {
  return "周末聚餐\n\n" + typeAnswer + "\n2026-06-01\n2026-06-15\n";
}

// The default request with the dates of basics() and `members` laid over
// it.
inline std::string requestWith(const nlohmann::json& members) {
  const std::string dated = withMembers(
      kDefaultCreateBody,
      nlohmann::json{{"beginTime", "2026-06-01 00:00:00"}, {"endTime", "2026-06-15 23:59:59"}});
  return withMembers(dated, members);
}

}  // namespace brivon::testing::newing
