#include "model/sign_answers.h"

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
  entry["maxNum"] = static_cast<double>(maxNum);
  entry["itemId"] = static_cast<double>(fieldID);
  entry["selected"] = selected;
  return entry;
}

}  // namespace

std::optional<FieldArgument> splitFieldArgument(std::string_view argument) {
  std::size_t at = argument.find('=');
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
      return split->value;
    }
  }
  return "";
}

std::vector<SignListDetail> signFormFields(const json::Value* signList) {
  if (signList == nullptr) return {};
  std::vector<ActivitySignList> groups;
  if (!decodeInto(json::write(*signList), groups).ok()) return {};
  std::vector<SignListDetail> form;
  for (const ActivitySignList& group : groups) {
    if (!group.SignField) continue;
    form.insert(form.end(), group.SignField->begin(), group.SignField->end());
  }
  return form;
}

json::Value buildFieldNumList(const std::vector<std::string>& chosen, const SignListDetail& field) {
  json::Value list = json::Value::array();
  if (field.FmFieldNumList && !field.FmFieldNumList->empty()) {
    for (const FieldNumItem& item : *field.FmFieldNumList) {
      json::Value entry =
          optionEntry(item.Value, item.MaxNum, field.ID, contains(chosen, item.Value));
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
  for (const SignListDetail& field : form) {
    json::Value entry = toGeneric(field);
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
        if (isChoiceType(field.Type)) entry["fmFieldNumList"] = buildFieldNumList({text}, field);
      }
    }
    entries.push_back(std::move(entry));
  }
  if (!anyMatched) return Error{"没有匹配的填表项，请检查字段名是否正确"};
  return entries;
}

}  // namespace brivon::model
