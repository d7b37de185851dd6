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
// user stops, leaves a later item's name empty ("  未填名称，结束添加收费项
// （共 N 项）") or the limit is reached. Empty when payment is declined. A
// price or count its question cannot take (checkPrice, checkWholeNumber; a
// maximum below the minimum) is asked for again with its reason.
// Fails only when the input ends at a required question (the first name,
// a price).
Result<std::vector<model::ChargeItem>> askChargeItems(prompt::Console& console);

}  // namespace brivon::cmd::wizard
