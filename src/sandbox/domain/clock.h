// Date-time texts as the service exchanges them ("2026-05-27 00:00:00",
// local time) and the state code an activity has at a given moment.
#pragma once

#include <string>
#include <string_view>

#include "sandbox/domain/model.h"

namespace brivon::sandbox {

// The current local time as "YYYY-MM-DD HH:MM:SS".
std::string nowText();

// True for a well-formed "YYYY-MM-DD HH:MM:SS" with plausible ranges. Such
// texts order correctly as plain strings, which the state rule relies on.
bool isDateTimeText(std::string_view text);

// The detail's `fmStatus` at `now`: "2" ended (stopped, or past its end),
// "3" not started (before its begin and not started early), "1" running.
std::string fmStatusAt(const Activity& a, const std::string& now);

// The activity list's own code for the same state: "1" not started,
// "2" ended, "3" running.
std::string listStateOf(const std::string& fmStatus);

}  // namespace brivon::sandbox
