// The value of `create -f`: a comma-separated list of form field names.
#pragma once

#include <string_view>
#include <vector>

#include "model/create_request.h"

namespace brivon::cmd {

// "姓名,手机号,备注" → one required field per non-blank piece. Only the ASCII
// comma separates; a piece keeps its position number even when blank pieces
// before it were skipped, so sorts may have gaps.
std::vector<model::SignField> parseFieldsFlag(std::string_view text);

}  // namespace brivon::cmd
