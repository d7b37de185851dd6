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

// Shown when a price reads as infinite or not-a-number; the price question
// is then asked again.
inline constexpr const char* kBadPriceWarning =
    "  ⚠️  单价必须是有限的数字，请重新输入\n";

// Asks whether to collect payment, then one item after another until the
// user stops or the limit is reached. Empty when payment is declined.
// Fails only when the input ends at a required question (name or price).
Result<std::vector<model::ChargeItem>> askChargeItems(prompt::Console& console);

}  // namespace brivon::cmd::wizard
