// The form field types the service knows, by code, with their Chinese
// names. Codes missing here (6, 7, 8, 12, and 14 on the sign-up side) show
// as "类型<code>" wherever a form is listed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brivon::cmd {

struct FieldTypeName {
  std::int64_t code;
  const char* name;
};

inline constexpr FieldTypeName typeNameMap[] = {
    {1, "文本"},     {2, "单选"},    {3, "日期"},    {4, "多选"},  {5, "图片"},
    {9, "多行文本"}, {10, "身份证"}, {11, "手机号"}, {13, "数量"},
};

// The name of `code` in typeNameMap, or "类型<code>".
std::string fieldTypeName(std::int64_t code);

}  // namespace brivon::cmd
