/*
 * Reads the fields of a sign-up form, checks given answers against them and builds the JSON
 * entries that carry the answers. signFormFields flattens the form's groups into the one list that
 * reviewAnswers and buildSignInfoFromFields work on, while splitFieldArgument and signUpName take
 * names and values out of plain text arguments. Answers and fields are linked by exact field name,
 * so fields sharing a name share an answer. The review fails on an unknown field or option but
 * merely warns about badly formed values and missing required ones. Nothing is kept between calls.
 */
#include "model/sign_answers.h"

#include "base/date_text.h"
#include "base/display_text.h"
#include "base/text.h"
#include "model/decode.h"
#include "model/field_definition.h"
#include "model/field_types.h"
#include "model/record.h"

namespace brivon::model {

namespace {

constexpr std::int64_t kMultipleChoice = 4;
constexpr std::int64_t kPicture = 5;

// Every piece between ASCII commas, trimmed; empty pieces stay.
std::vector<std::string> splitChoices(std::string_view text) {
  // The result has at least one piece: "a,,b" gives a, an empty text and b, and an empty text
  // gives one empty piece.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    pieces.emplace_back(text::trimSpace(piece));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts) {
    if (t == text) return true;
  }
  return false;
}

json::Value stringArray(const std::vector<std::string>& texts) {
  json::Value array = json::Value::array();
  for (const std::string& t : texts) array.push_back(t);
  return array;
}

json::Value optionEntry(const std::string& value, std::int64_t maxNum, std::int64_t fieldID,
                        bool selected) {
  json::Value entry = json::Value::object();
  entry["value"] = value;
  // Numbers go in as doubles, the form toGeneric produces, so these entries match the converted
  // fields they are put into.
  entry["maxNum"] = static_cast<double>(maxNum);
  entry["itemId"] = static_cast<double>(fieldID);
  entry["selected"] = selected;
  return entry;
}

bool isNamingName(std::string_view name) {
  return name == "姓名" || name == "名字" || name == "联系人";
}

std::string joinedForDisplay(const std::vector<std::string>& texts) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += "、";
    text::appendDisplayValue(out, texts[i]);
  }
  return out;
}

// The option texts of a choice field: fmFieldNumList, else content.
std::vector<std::string> optionTexts(const SignListDetail& field) {
  std::vector<std::string> texts;
  // A list that is present but empty also falls back to content. If content gives no options
  // either, the result is empty, which reviewAnswers takes as nothing to check against.
  if (field.FmFieldNumList && !field.FmFieldNumList->empty()) {
    for (const FieldNumItem& item : *field.FmFieldNumList) texts.push_back(item.Value);
  } else if (auto options = readContentOptions(field.Content)) {
    for (const ChoiceOption& option : *options) texts.push_back(option.Value);
  }
  return texts;
}

// The texts of a given value: a text (split at commas for a multiple
// choice), or the texts of an array; nothing for anything else.
std::vector<std::string> answerTexts(const json::Value& value, std::int64_t type) {
  std::vector<std::string> texts;
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    // Just type 4 is split; for other types "a,b" stays one text. Array elements are not split for
    // any type, and those that are not texts are skipped.
    if (type == kMultipleChoice) return splitChoices(s);
    texts.emplace_back(text::trimSpace(s));
  } else if (value.is_array()) {
    for (const json::Value& element : value) {
      if (element.is_string()) texts.emplace_back(text::trimSpace(element.get<std::string>()));
    }
  }
  return texts;
}

bool allAsciiDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return !s.empty();
}

bool isNumber(std::string_view s) {
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  // Both sides of the point need digits: "-1.5" passes as 1 and 5, while "5." and ".5" fail.
  // "1.2.3" fails too, because the part after the first point still contains a point.
  const std::size_t point = s.find('.');
  if (point == std::string_view::npos) return allAsciiDigits(s);
  return allAsciiDigits(s.substr(0, point)) && allAsciiDigits(s.substr(point + 1));
}

// What a text is not, for its field type; empty when it fits.
std::string_view formProblem(std::int64_t type, std::string_view s) {
  switch (type) {
    case 3:
      return text::isRealDate(s) ? "" : "有效日期（如 2026-05-27）";
    case 10: {
      // The length is tested first because substr(17) and s[17] need 18 bytes. This looks at the
      // format alone and does not compute the check digit.
      const bool last =
          s.size() == 18 && (allAsciiDigits(s.substr(17)) || s[17] == 'X' || s[17] == 'x');
      return last && allAsciiDigits(s.substr(0, 17)) ? "" : "身份证号（17 位数字加一位数字或 X）";
    }
    case 11:
      return s.size() == 11 && allAsciiDigits(s) ? "" : "11 位手机号";
    case 13:
      return isNumber(s) ? "" : "数字";
    default:
      return "";
  }
}

}  // namespace

Result<std::vector<std::string>> reviewAnswers(const std::vector<SignListDetail>& form,
                                               const std::vector<GivenAnswer>& answers,
                                               bool namingNamesExempt) {
  std::vector<std::string> warnings;
  std::vector<bool> answered(form.size(), false);
  for (const GivenAnswer& answer : answers) {
    std::size_t at = 0;
    while (at < form.size() && form[at].FieldName != answer.name) ++at;
    if (at == form.size()) {
      // Naming names without a form field are skipped when the caller allows it, with no error and
      // no warning.
      if (namingNamesExempt && isNamingName(answer.name)) continue;
      std::vector<std::string> names;
      for (const SignListDetail& field : form) names.push_back(field.FieldName);
      return Error{"表单中没有填表项: " + text::displayValue(answer.name) +
                   "（可用: " + joinedForDisplay(names) + "）"};
    }
    const SignListDetail& field = form[at];
    std::vector<std::string> texts = answerTexts(answer.value, field.Type);
    // Blank texts count as not given: "a,," leaves just a, and an answer of spaces leaves nothing,
    // so a required field still gets its warning.
    std::erase_if(texts, [](const std::string& t) { return t.empty(); });
    // Marks each field with this name, since buildSignInfoFromFields gives them all the same
    // value. The checks below use the first one's type and options.
    for (std::size_t i = at; i < form.size() && !texts.empty(); ++i) {
      if (form[i].FieldName == answer.name) answered[i] = true;
    }
    if (isChoiceType(field.Type)) {
      const std::vector<std::string> options = optionTexts(field);
      for (const std::string& t : texts) {
        // Without known options any text is accepted, as there is nothing to compare it with.
        if (options.empty() || contains(options, t)) continue;
        return Error{"填表项 " + text::displayValue(field.FieldName) + " 没有选项: " +
                     text::displayValue(t) + "（可选: " + joinedForDisplay(options) + "）"};
      }
      continue;
    }
    for (const std::string& t : texts) {
      const std::string_view problem = formProblem(field.Type, t);
      if (problem.empty()) continue;
      warnings.push_back("⚠️  " + text::displayValue(field.FieldName) + " 的值不是 " +
                         std::string(problem) + ": " + text::displayValue(t) + "（仍然提交）");
    }
  }
  // Runs after all answers are read, because an answer may come in any order.
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i].IsRequired == 1 && !answered[i]) {
      warnings.push_back("⚠️  必填项未填写: " + text::displayValue(form[i].FieldName) +
                         "（仍然提交）");
    }
  }
  return warnings;
}

std::optional<FieldArgument> splitFieldArgument(std::string_view argument) {
  std::size_t at = argument.find('=');
  // A colon counts only if there is no equals sign: "a:b=c" splits into "a:b" and "c". The first
  // separator found is used, so "a=b=c" gives "a" and "b=c".
  if (at == std::string_view::npos) at = argument.find(':');
  if (at == std::string_view::npos) return std::nullopt;
  return FieldArgument{std::string(text::trimSpace(argument.substr(0, at))),
                       std::string(text::trimSpace(argument.substr(at + 1)))};
}

std::string signUpName(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    const auto split = splitFieldArgument(argument);
    if (!split) continue;
    if (split->name == "姓名" || split->name == "名字" || split->name == "联系人") {
      // The first naming argument wins, even when its value is empty.
      return split->value;
    }
  }
  return "";
}

std::vector<SignListDetail> signFormFields(const json::Value* signList) {
  if (signList == nullptr) return {};
  std::vector<ActivitySignList> groups;
  // The value goes back to JSON text because the decoder reads text. A single member of the wrong
  // type makes the whole form come back empty.
  if (!decodeInto(json::write(*signList), groups).ok()) return {};
  std::vector<SignListDetail> form;
  for (const ActivitySignList& group : groups) {
    if (!group.SignField) continue;
    form.insert(form.end(), group.SignField->begin(), group.SignField->end());
  }
  return form;
}

// Lists all options of the field, chosen or not, and marks the chosen ones as selected. A chosen
// text that equals no option is left out without notice; a null result means the field has no
// options to list.
json::Value buildFieldNumList(const std::vector<std::string>& chosen, const SignListDetail& field) {
  json::Value list = json::Value::array();
  if (field.FmFieldNumList && !field.FmFieldNumList->empty()) {
    for (const FieldNumItem& item : *field.FmFieldNumList) {
      json::Value entry =
          optionEntry(item.Value, item.MaxNum, field.ID, contains(chosen, item.Value));
      // An ID of 0 stands for none, so the key is left out.
      if (item.FiledNumId != 0) entry["filedNumId"] = static_cast<double>(item.FiledNumId);
      list.push_back(std::move(entry));
    }
    return list;
  }
  if (auto options = readContentOptions(field.Content)) {
    for (const ChoiceOption& option : *options) {
      list.push_back(
          optionEntry(option.Value, option.MaxNum, field.ID, contains(chosen, option.Value)));
    }
    return list;
  }
  return nullptr;
}

Result<std::vector<json::Value>> buildSignInfoFromFields(const std::vector<SignListDetail>& form,
                                                         const FieldValues& values) {
  std::vector<json::Value> entries;
  entries.reserve(form.size());
  bool anyMatched = false;
  // Each form field gets an entry, in form order, whether it was answered or not.
  for (const SignListDetail& field : form) {
    json::Value entry = toGeneric(field);
    // Clears the option list copied from the field; it is filled again below when a choice field
    // has an answer.
    entry["fmFieldNumList"] = nullptr;
    entry["options"] = nullptr;
    entry["optionName"] = nullptr;
    entry["filedNumId"] = nullptr;

    const auto answer = values.find(field.FieldName);
    if (answer == values.end()) {
      entry["value"] = field.Type == kPicture ? json::Value::array() : json::Value("");
    } else {
      anyMatched = true;
      const std::string& text = answer->second;
      if (field.Type == kMultipleChoice || field.Type == kPicture) {
        const std::vector<std::string> pieces = splitChoices(text);
        entry["value"] = stringArray(pieces);
        if (field.Type == kMultipleChoice)
          entry["fmFieldNumList"] = buildFieldNumList(pieces, field);
      } else {
        entry["value"] = text;
        // The whole text is compared with each option, so one containing a comma can still match.
        if (isChoiceType(field.Type)) entry["fmFieldNumList"] = buildFieldNumList({text}, field);
      }
    }
    entries.push_back(std::move(entry));
  }
  // One matching name is enough. Other names in values that match no field are ignored here, and
  // an empty form ends up in this error.
  if (!anyMatched) return Error{"没有匹配的填表项，请检查字段名是否正确"};
  return entries;
}

}  // namespace brivon::model
