// The questions of `new`, from the banner to the last clock-in setting:
// name and description, type, times, the form field by field, then charge
// items (type 101) or clock-in rules (type 109).
#pragma once

#include <cstdint>

#include "base/error.h"
#include "cmd/wizard/new_draft.h"
#include "platform/platform.h"
#include "prompt/prompt.h"

namespace brivon::cmd::wizard {

// Asks everything in order through the one console of the run. `today`
// resolves the smart dates and the monthly clock-in day; `nowMillis`
// stamps the clock-in slot. Fails only when the input ends at a required
// question, with the prompt's own message.
Result<NewActivityDraft> askNewActivity(prompt::Console& console, platform::Date today,
                                        std::int64_t nowMillis);

}  // namespace brivon::cmd::wizard
