// The request bodies that set an activity's form and its clock-in
// settings. Each record lists its keys once; toBody() in model/record.h
// writes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "json/json.h"
#include "model/field.h"

namespace brivon::model {

// The form groups of an activity file or a creation request, sent as they
// stand (null when there are none).
struct FormGroupsRequest {
  std::int64_t ID = 0;
  json::Value SignList{};

  static constexpr std::string_view kRecordName = "FormGroupsRequest";
  static constexpr auto kFields = std::make_tuple(field("id", &FormGroupsRequest::ID),
                                                  field("signList", &FormGroupsRequest::SignList));
};

// One group of a rewritten form: its name and its field objects.
struct FormGroupRewrite {
  std::string SignListName{};
  std::vector<json::Value> SignField{};

  static constexpr std::string_view kRecordName = "FormGroupRewrite";
  static constexpr auto kFields =
      std::make_tuple(field("signListName", &FormGroupRewrite::SignListName),
                      field("signField", &FormGroupRewrite::SignField));
};

// The whole form of an activity, rewritten.
struct FormRewriteRequest {
  std::int64_t ID = 0;
  std::vector<FormGroupRewrite> SignList{};

  static constexpr std::string_view kRecordName = "FormRewriteRequest";
  static constexpr auto kFields = std::make_tuple(field("id", &FormRewriteRequest::ID),
                                                  field("signList", &FormRewriteRequest::SignList));
};

// The form of activity `id` as the one group `groupName` holding `fields`
// in order. fields always names the group "报名信息"; edit keeps the name
// of the activity's first group.
FormRewriteRequest formRewriteRequest(std::int64_t id, std::vector<json::Value> fields,
                                      std::string groupName = "报名信息");

// A field added while the form is rewritten, which has no id yet: its
// name, type and requirement, ifDel 2, its place, and the options content
// of a choice field when it has one.
struct AddedField {
  std::string FieldName{};
  std::int64_t Type = 0;
  std::int64_t IsRequired = 0;
  std::int64_t IfDel = 2;
  std::int64_t Sort = 0;
  std::string Content{};

  static constexpr std::string_view kRecordName = "AddedField";
  static constexpr auto kFields = std::make_tuple(
      field("fieldName", &AddedField::FieldName), field("type", &AddedField::Type),
      field("isRequired", &AddedField::IsRequired), field("ifDel", &AddedField::IfDel),
      field("sort", &AddedField::Sort), omitEmpty("content", &AddedField::Content));
};

// The clock-in settings of a clock-in activity, sent as they stand.
struct ClockInRequest {
  json::Value FmClockIn{};
  std::int64_t ID = 0;

  static constexpr std::string_view kRecordName = "ClockInRequest";
  static constexpr auto kFields = std::make_tuple(field("fmClockIn", &ClockInRequest::FmClockIn),
                                                  field("id", &ClockInRequest::ID));
};

}  // namespace brivon::model
