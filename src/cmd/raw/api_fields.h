// The fields of `brivon api`: -f key=value adds a string as given, -F
// key=value a typed value, and together they become the JSON body of a POST
// (a.b=1 nests) or the query string of a GET.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "json/json.h"

namespace brivon::cmd {

struct ApiField {
  std::string key;    // as typed, "a.b" included
  json::Value value;  // what the body carries
  std::string text;   // what the query carries: the value as typed, a file's content for @file
};

// One -f argument: "key=value", the value a string exactly as given (after
// the first "="). Fails with "字段须写成 key=value: <arg>" without an "="
// or with nothing before it.
Result<ApiField> stringField(std::string_view arg);

// One -F argument: true, false and null are those JSON literals, a JSON
// number (integer or not) is that number, "@<file>" is the file's content
// as a string ("读取字段 <key> 的文件失败: %w"), and anything else a string
// as given. The same form rule as stringField.
Result<ApiField> typedField(std::string_view arg);

// The body of a POST: one object with every field, "a.b" nesting b in
// object a. Nothing is dropped: a key given twice ("字段 <key> 重复"), a key
// that is both a value and an object ("字段 <key> 与 <other> 冲突") and a
// key with an empty part ("字段名无效: <key>", as ".a", "a..b", "a.") are
// refused.
Result<json::Value> fieldsBody(const std::vector<ApiField>& fields);

// `path` with the fields appended as its query ("?" or, when it has one
// already, "&"), in the order given, keys as typed and values as
// ApiField::text, both percent-encoded (everything but letters, digits and
// "-._~"); repeated keys stay repeated.
std::string withQuery(std::string path, const std::vector<ApiField>& fields);

}  // namespace brivon::cmd
