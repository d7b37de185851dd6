// The field lists that rewrite a whole form after one change: the service
// takes the complete form every time, existing fields under their own `id`
// and each with `sort` equal to its 0-based position.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "json/json.h"
#include "model/activity_records.h"
#include "model/create_request.h"

namespace brivon::model {

// The form, then `added` as a new field: fieldName, type, isRequired,
// sort n, ifDel 2 and `content` only when not empty; no `id`.
std::vector<json::Value> formWithAddedField(const std::vector<SignListDetail>& form,
                                            const SignField& added);

// The form with field `position` (1-based, within the form) marked
// `ifDel` 1 in its place. A field with `id` 0 was never stored, so it is
// left out instead and the fields after it move up.
std::vector<json::Value> formWithRemovedField(const std::vector<SignListDetail>& form,
                                              std::size_t position);

// The form with field `position` (1-based, within the form) renamed to
// `newName` exactly as given.
std::vector<json::Value> formWithRenamedField(const std::vector<SignListDetail>& form,
                                              std::size_t position, const std::string& newName);

}  // namespace brivon::model
