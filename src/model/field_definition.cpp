#include "model/field_definition.h"

#include <charconv>

#include "base/text.h"
#include "model/decode.h"
#include "model/field_types.h"
#include "model/record.h"

namespace brivon::model {

namespace {

constexpr std::string_view kFormatError =
    "字段格式错误，正确格式: \"字段名:类型\" 或 \"字段名:类型:选项1,选项2\"";
constexpr std::string_view kSupportedTypes =
    "\n支持: 文本(1), 单选(2), 日期(3), 多选(4), 图片(5), 多行文本(9), 身份证(10), 手机号(11), "
    "数量(13)";
constexpr std::string_view kMissingOptions =
    "单选/多选字段必须提供选项，格式: \"字段名:单选:选项1,选项2\"";

// Keeps empty pieces: "a,,b," gives "a", "", "b" and "", and empty text gives one empty piece, so
// the result has at least one element. The pieces are views into s and must not outlive its text.
std::vector<std::string_view> splitAt(std::string_view s, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(s.substr(start));
      return pieces;
    }
    pieces.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

// A decimal integer with an optional sign, nothing else, within int64.
std::optional<std::int64_t> parseDecimal(std::string_view s) {
  // std::from_chars takes a minus but no plus, so the plus is removed by hand. Without the check
  // that follows, "+-3" would then be read as -3.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;  // one sign at most
  }
  std::int64_t value = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value);
  // The end check refuses "1.5", where reading stops at the dot; ec covers empty text and values
  // outside int64.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

json::Value choiceOptionObject(const ChoiceOption& option, const OptionPlace& place) {
  json::Value object = toBody(option);
  if (place.sort) object["sort"] = *place.sort;
  if (place.filedNumId != 0) object["filedNumId"] = place.filedNumId;
  return object;
}

std::optional<std::vector<ChoiceOption>> readContentOptions(std::string_view content) {
  if (content.empty()) return std::nullopt;
  auto doc = json::parseDocument(content);
  // The array test matters for null, which decodeInto() would accept for a list.
  if (!doc || !doc->is_array()) return std::nullopt;
  std::vector<ChoiceOption> options;
  if (!decodeInto(*doc, options).ok()) return std::nullopt;
  return options;
}

Result<SignField> parseFieldDefinition(std::string_view definition) {
  const std::vector<std::string_view> pieces = splitAt(definition, ':');
  if (pieces.size() < 2) return Error{std::string(kFormatError)};

  const std::string_view name = text::trimSpace(pieces[0]);
  const std::string_view typeText = text::trimSpace(pieces[1]);
  std::optional<std::int64_t> code = fieldTypeMap.codeOf(typeText);
  if (!code) code = parseDecimal(typeText);
  if (!code) {
    return Error{"未知字段类型: " + std::string(typeText) + std::string(kSupportedTypes)};
  }

  SignField field;
  field.FieldName = std::string(name);
  field.Type = *code;
  field.IsRequired = 1;
  if (!isChoiceType(field.Type)) return field;
  if (pieces.size() < 3) return Error{std::string(kMissingOptions)};

  json::Value options = json::Value::array();
  for (std::string_view piece : splitAt(pieces[2], ',')) {
    const std::string_view option = text::trimSpace(piece);
    if (!option.empty()) options.push_back(choiceOptionObject({std::string(option), -1}));
  }
  if (!options.empty()) field.Content = json::write(options);
  return field;
}

json::Value fieldToMapFromDetail(const SignListDetail& field) {
  json::Value object = toGeneric(field);
  if (!isChoiceType(field.Type)) return object;

  if (field.FmFieldNumList && !field.FmFieldNumList->empty()) {
    json::Value list = json::Value::array();
    for (const FieldNumItem& item : *field.FmFieldNumList) {
      list.push_back(
          choiceOptionObject({item.Value, item.MaxNum}, {.filedNumId = item.FiledNumId}));
    }
    object["fmFieldNumList"] = std::move(list);
  } else if (auto options = readContentOptions(field.Content)) {
    json::Value list = json::Value::array();
    for (const ChoiceOption& option : *options) {
      list.push_back(choiceOptionObject(option));
    }
    object["fmFieldNumList"] = std::move(list);
  }
  return object;
}

std::vector<json::Value> buildFieldMapsWithID(const std::vector<SignListDetail>& fields) {
  std::vector<json::Value> objects;
  objects.reserve(fields.size());
  for (const SignListDetail& field : fields) {
    json::Value object = fieldToMapFromDetail(field);
    // The size is read before the push, so it equals the position of the field being added.
    object["sort"] = static_cast<double>(objects.size());
    objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace brivon::model
