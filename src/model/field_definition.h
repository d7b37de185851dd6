// Form fields as the program writes them: the one-line field definition
// "字段名:类型[:选项1,选项2]" of `fields --add`, the option list a choice
// field keeps in its `content`, and the request objects that send an
// existing form back when the whole form is rewritten.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/error.h"
#include "json/json.h"
#include "model/activity_records.h"
#include "model/create_request.h"
#include "model/field.h"

namespace brivon::model {

// One option of a choice field as its `content` stores it.
struct ChoiceOption {
  std::string Value{};
  std::int64_t MaxNum = 0;  // -1: unlimited

  static constexpr std::string_view kRecordName = "ChoiceOption";
  static constexpr auto kFields =
      std::make_tuple(field("value", &ChoiceOption::Value), field("maxNum", &ChoiceOption::MaxNum));
};

// Where an option stands besides its text and quota: its place in the
// typed answer ("sort"; only `new` sends it) and the number the service
// gave it ("filedNumId"; sent back when not 0).
struct OptionPlace {
  std::optional<std::int64_t> sort{};
  std::int64_t filedNumId = 0;
};

// The object every choice option goes out as, in a field's `content` and
// in the option list of a field sent back: {"maxNum", "value"} and the
// keys of `place` it gives, in byte order.
json::Value choiceOptionObject(const ChoiceOption& option, const OptionPlace& place = {});

// The options held in a field's `content`: nullopt when the content is
// empty or is not a JSON array of option objects ({"value": text,
// "maxNum": integer}); "[]" gives an empty list.
std::optional<std::vector<ChoiceOption>> readContentOptions(std::string_view content);

// Reads "名称:类型" or "名称:类型:选项1,选项2". Only the ASCII colon and
// comma separate; pieces are trimmed of Unicode white space. The type is a
// name from fieldTypeMap, else any decimal integer ("x:7" gives 7). Choice
// types (2, 4) take their options from the third piece only; empty options
// are dropped and no option at all leaves `Content` empty. The result is
// required with sort 0. Fails with exactly one of:
//   "字段格式错误，正确格式: \"字段名:类型\" 或 \"字段名:类型:选项1,选项2\""
//   "未知字段类型: <type>\n支持: 文本(1), 单选(2), 日期(3), 多选(4), 图片(5),
//    多行文本(9), 身份证(10), 手机号(11), 数量(13)"   (one line break only)
//   "单选/多选字段必须提供选项，格式: \"字段名:单选:选项1,选项2\""
Result<SignField> parseFieldDefinition(std::string_view definition);

// A field received from the service as the object that sends it back: all
// ten keys of the record as received (numbers as doubles). For types 2 and
// 4, `fmFieldNumList` is rebuilt as [{value, maxNum[, filedNumId when not
// 0]}] from the received options, or failing those from the options in
// `content`; otherwise it is kept as received.
json::Value fieldToMapFromDetail(const SignListDetail& field);

// The whole form, one object per field in order, each keeping its `id` and
// with `sort` set to its 0-based position.
std::vector<json::Value> buildFieldMapsWithID(const std::vector<SignListDetail>& fields);

}  // namespace brivon::model
