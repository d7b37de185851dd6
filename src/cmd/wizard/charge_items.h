// The charge-item questions of a paid activity (type 101) in `new`.
#pragma once

#include <cstddef>
#include <vector>

#include "base/error.h"
#include "model/create_request.h"
#include "prompt/prompt.h"

namespace brivon::cmd::wizard {

// At most this many items; the service takes no more.
inline constexpr std::size_t kMaxChargeItems = 20;

// Asks whether to collect payment, then one item after another until the
// user stops or the limit is reached. Empty when payment is declined. A
// price or count its question cannot take (checkPrice, checkWholeNumber; a
// maximum below the minimum) is asked for again with its reason.
// Fails only when the input ends at a required question (name or price).
Result<std::vector<model::ChargeItem>> askChargeItems(prompt::Console& console);

}  // namespace brivon::cmd::wizard
