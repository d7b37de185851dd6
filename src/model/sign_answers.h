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

// One answer as given, from a --field value or an answers file: the field
// name and the value (a text, or for a multiple choice also an array of
// texts; anything else is not judged).
struct GivenAnswer {
  std::string name;
  json::Value value;
};

// Looks at the answers before they are sent. Refuses, naming what is
// available:
//   a name that is no form field (unless `namingNamesExempt` and it is 姓名,
//   名字 or 联系人, which give the sign-up name):
//     "表单中没有填表项: 年龄（可用: 姓名、手机号、组别）";
//   a non-empty choice (type 2, each piece of type 4) that is not one of the
//   field's options (from fmFieldNumList, else content), when it has any:
//     "填表项 组别 没有选项: 高级（可选: 初级、中级）".
// Otherwise returns warnings, one line each, for what the organiser may be
// doing on purpose: a required field without an answer
//   "⚠️  必填项未填写: 姓名（仍然提交）"
// and a text whose form does not fit its field type (phone: 11 digits; 数量:
// a number; date: a real YYYY-MM-DD; ID card: 17 digits then a digit or X)
//   "⚠️  手机号 的值不是 11 位手机号: abc（仍然提交）".
Result<std::vector<std::string>> reviewAnswers(const std::vector<SignListDetail>& form,
                                               const std::vector<GivenAnswer>& answers,
                                               bool namingNamesExempt);

}  // namespace brivon::model
