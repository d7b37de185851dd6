// The rule under the heading of a listing (list, fields, signups).
#pragma once

namespace brivon::cmd {

inline constexpr const char* kHeadingRule = "  ─────────────────────────────────────────────\n";

}  // namespace brivon::cmd
