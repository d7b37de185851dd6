// The field objects `edit` sends when it rewrites an activity's form.
#pragma once

#include <vector>

#include "json/json.h"
#include "model/activity_records.h"

namespace brivon::model {

// A field as received, as a generic object with all ten keys of the
// record. A non-empty option list, whatever the field's type, becomes
// {value, maxNum} per option, plus filedNumId when it is not 0; an option's
// itemId and ifDel are not sent back.
json::Value fieldToMap(const SignListDetail& field);

// The working form as the field objects of the form update, sorted 0, 1,
// 2, ... in order: existing fields (non-zero ID) through fieldToMap, with
// ifDel 1 when marked for deletion; fields added in this dialogue (ID 0)
// as {fieldName, type, isRequired, ifDel 2, sort} plus the options content
// of a choice field; an added field marked for deletion is left out and
// takes no place.
std::vector<json::Value> formFieldObjects(const std::vector<SignListDetail>& fields);

}  // namespace brivon::model
