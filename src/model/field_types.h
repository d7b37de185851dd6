// The catalogue of form field types: the service names a field's kind by an
// integer code, the program shows and reads it by its Chinese name. The
// tables are fixed at compile time and only ever read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brivon::model {

struct FieldType {
  std::int64_t code;
  std::string_view name;
};

// A fixed list of code/name pairs in code order, looked up either way.
class FieldTypeTable {
 public:
  constexpr explicit FieldTypeTable(std::span<const FieldType> entries) : entries_(entries) {}

  std::optional<std::string_view> nameOf(std::int64_t code) const;
  std::optional<std::int64_t> codeOf(std::string_view name) const;

  // The name of `code`, or "类型<code>" (类型14) when this table lacks it.
  std::string displayName(std::int64_t code) const;

  constexpr const FieldType* begin() const { return entries_.data(); }
  constexpr const FieldType* end() const { return entries_.data() + entries_.size(); }
  constexpr std::size_t size() const { return entries_.size(); }

 private:
  std::span<const FieldType> entries_;
};

namespace detail {
// 14 图片上传 exists on the sign-up side only, hence last.
inline constexpr FieldType kFieldTypes[] = {
    {1, "文本"},     {2, "单选"},    {3, "日期"},    {4, "多选"},  {5, "图片"},
    {9, "多行文本"}, {10, "身份证"}, {11, "手机号"}, {13, "数量"}, {14, "图片上传"},
};
inline constexpr std::span<const FieldType> kFormFieldTypes{kFieldTypes, 9};
}  // namespace detail

// Name to code for reading a field definition's type: codes 1 to 13.
inline constexpr FieldTypeTable fieldTypeMap{detail::kFormFieldTypes};
// Code to name for showing a form (fields, edit): the same nine.
inline constexpr FieldTypeTable typeNameMap{detail::kFormFieldTypes};
// Code to name for showing a form to sign up (sign): the nine plus 14.
inline constexpr FieldTypeTable fieldTypeNames{detail::kFieldTypes};

// Single and multiple choice: the only types that carry options.
inline constexpr bool isChoiceType(std::int64_t code) { return code == 2 || code == 4; }

}  // namespace brivon::model
