// The answers of a sign-up made with `sign --field`: reading "名称=值"
// arguments, and turning them into one answer entry per form field in the
// shape the service's /activity/sign takes inside its `signInfo` text.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "json/json.h"
#include "model/activity_records.h"

namespace brivon::model {

struct FieldArgument {
  std::string name;   // trimmed
  std::string value;  // trimmed
};

// Splits at the first "=" if there is one anywhere, else at the first ":"
// ("备注:a=b" names 备注:a). nullopt when neither appears. Both halves are
// trimmed of Unicode white space.
std::optional<FieldArgument> splitFieldArgument(std::string_view argument);

// Field name -> answer text; a later argument for a name replaces an
// earlier one.
using FieldValues = std::map<std::string, std::string, std::less<>>;

// The sign-up name: the value of the FIRST argument whose name is 姓名, 名字
// or 联系人, "" when none. Arguments without a separator are skipped.
std::string signUpName(const std::vector<std::string>& arguments);

// The form as the sign command sees it: the fields of every group of the
// detail's `signList`, in group order. nullptr, or a value that does not
// read as a list of groups, gives an empty form.
std::vector<SignListDetail> signFormFields(const json::Value* signList);

// The option list of one choice field with `chosen` marked `selected`
// (byte-for-byte match): [{value, maxNum, itemId = the field's id,
// selected[, filedNumId when not 0]}] from `fmFieldNumList`, else
// [{value, maxNum, itemId, selected}] from the options in `content`, else
// null.
json::Value buildFieldNumList(const std::vector<std::string>& chosen, const SignListDetail& field);

// One answer entry per form field, answered or not: the field's received
// keys, `options`, `optionName` and `filedNumId` null, `fmFieldNumList` the
// option list of an answered choice field (else null), and `value`: the
// text, or for types 4 and 5 the text split at every ASCII comma and
// trimmed (empty pieces kept); unanswered, [] for type 5 and "" otherwise.
// Fails with "没有匹配的填表项，请检查字段名是否正确" when no name in
// `values` is the name of a form field.
Result<std::vector<json::Value>> buildSignInfoFromFields(const std::vector<SignListDetail>& form,
                                                         const FieldValues& values);

}  // namespace brivon::model
