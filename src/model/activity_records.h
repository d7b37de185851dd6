// The activity as the service returns it: detail, form groups and fields,
// choice options, and the activity list row, plus the two response shapes
// that wrap them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "json/json.h"
#include "model/field.h"

namespace brivon::model {

// One option of a choice field with its quota.
struct FieldNumItem {
  std::int64_t FiledNumId = 0;  // the service spells the key "filedNumId"
  std::int64_t ItemID = 0;
  std::string Value;
  std::int64_t MaxNum = 0;  // -1: unlimited
  std::int64_t IfDel = 0;

  static constexpr std::string_view kRecordName = "FieldNumItem";
  static constexpr auto kFields =
      std::make_tuple(field("filedNumId", &FieldNumItem::FiledNumId),
                      field("itemId", &FieldNumItem::ItemID), field("value", &FieldNumItem::Value),
                      field("maxNum", &FieldNumItem::MaxNum), field("ifDel", &FieldNumItem::IfDel));
};

// One form field as the service stores it.
struct SignListDetail {
  std::int64_t ID = 0;
  std::int64_t ActivityID = 0;
  std::string FieldName;
  std::int64_t Type = 0;
  std::int64_t IsRequired = 0;  // 1 required; anything else optional
  std::int64_t Sort = 0;
  std::string Content;  // written even when empty
  std::int64_t IsOpen = 0;
  std::int64_t IfDel = 0;
  std::optional<std::vector<FieldNumItem>> FmFieldNumList;

  static constexpr std::string_view kRecordName = "SignListDetail";
  static constexpr auto kFields = std::make_tuple(
      field("id", &SignListDetail::ID), field("activityId", &SignListDetail::ActivityID),
      field("fieldName", &SignListDetail::FieldName), field("type", &SignListDetail::Type),
      field("isRequired", &SignListDetail::IsRequired), field("sort", &SignListDetail::Sort),
      field("content", &SignListDetail::Content), field("isOpen", &SignListDetail::IsOpen),
      field("ifDel", &SignListDetail::IfDel),
      field("fmFieldNumList", &SignListDetail::FmFieldNumList));
};

// One group of form fields.
struct ActivitySignList {
  std::int64_t ID = 0;
  std::int64_t ActivityID = 0;
  std::string SignListName;
  std::int64_t IfDel = 0;
  std::optional<std::vector<SignListDetail>> SignField;

  static constexpr std::string_view kRecordName = "ActivitySignList";
  static constexpr auto kFields = std::make_tuple(
      field("id", &ActivitySignList::ID), field("activityId", &ActivitySignList::ActivityID),
      field("signListName", &ActivitySignList::SignListName),
      field("ifDel", &ActivitySignList::IfDel), field("signField", &ActivitySignList::SignField));
};

struct ActivityDetail {
  std::int64_t ID = 0;
  std::string Name;
  std::string ActivityKey;
  std::int64_t ActivityType = 0;  // 101 paid sign-up, 106 sign-up, 109 clock-in
  std::string BeginTime;          // "2026-05-27 00:00:00", local time
  std::string EndTime;
  std::int64_t SignNum = 0;
  std::int64_t BrowseNum = 0;
  std::string ConfirmWord;
  std::string Publisher;
  std::string Nickname;
  std::int64_t ActivityMode = 0;
  std::string AppID;
  std::string QRCodeImg;
  std::string FmStatus;  // "1", "2" or "3", as text
  std::int64_t IsDraft = 0;
  std::int64_t UserID = 0;
  std::optional<std::vector<ActivitySignList>> SignList;

  static constexpr std::string_view kRecordName = "ActivityDetail";
  static constexpr auto kFields = std::make_tuple(
      field("id", &ActivityDetail::ID), field("name", &ActivityDetail::Name),
      field("activityKey", &ActivityDetail::ActivityKey),
      field("activityType", &ActivityDetail::ActivityType),
      field("beginTime", &ActivityDetail::BeginTime), field("endTime", &ActivityDetail::EndTime),
      field("signNum", &ActivityDetail::SignNum), field("browseNum", &ActivityDetail::BrowseNum),
      field("confirmWord", &ActivityDetail::ConfirmWord),
      field("publisher", &ActivityDetail::Publisher), field("nickname", &ActivityDetail::Nickname),
      field("activityMode", &ActivityDetail::ActivityMode), field("appid", &ActivityDetail::AppID),
      field("qrCodeImg", &ActivityDetail::QRCodeImg), field("fmStatus", &ActivityDetail::FmStatus),
      field("is_draft", &ActivityDetail::IsDraft), field("userId", &ActivityDetail::UserID),
      field("signList", &ActivityDetail::SignList));
};

// The data of the detail fetch. Its top-level signList is the one the
// commands read; the detail's own copy is not.
struct ActivityDetailData {
  model::ActivityDetail ActivityDetail;
  std::optional<std::vector<ActivitySignList>> SignList;
  json::Value ClockInfo;  // raw clock-in settings of a type-109 activity

  static constexpr std::string_view kRecordName = "ActivityDetailData";
  static constexpr auto kFields =
      std::make_tuple(field("activityDetail", &ActivityDetailData::ActivityDetail),
                      field("signList", &ActivityDetailData::SignList),
                      field("clockInfo", &ActivityDetailData::ClockInfo));
};

// One row of the activity list; its keys are snake case, unlike the detail.
struct ActivityListItem {
  std::int64_t ID = 0;
  std::string Name;
  std::string ActivityKey;
  std::int64_t ActivityType = 0;
  std::string BeginTime;
  std::string EndTime;
  std::int64_t SignNum = 0;
  std::int64_t BrowseNum = 0;
  std::string ActiveState;
  std::string AddTime;
  std::string ActivityTypeName;

  static constexpr std::string_view kRecordName = "ActivityListItem";
  static constexpr auto kFields = std::make_tuple(
      field("id", &ActivityListItem::ID), field("name", &ActivityListItem::Name),
      field("activity_key", &ActivityListItem::ActivityKey),
      field("activity_type", &ActivityListItem::ActivityType),
      field("begin_time", &ActivityListItem::BeginTime),
      field("end_time", &ActivityListItem::EndTime), field("sign_num", &ActivityListItem::SignNum),
      field("browse_num", &ActivityListItem::BrowseNum),
      field("active_state", &ActivityListItem::ActiveState),
      field("add_time", &ActivityListItem::AddTime),
      field("activity_type_name", &ActivityListItem::ActivityTypeName));
};

// The object form of the activity list's data.
struct ActivityListPage {
  std::optional<std::vector<ActivityListItem>> List;
  std::int64_t Total = 0;  // all matching activities, not just this page

  static constexpr std::string_view kRecordName = "ActivityListPage";
  static constexpr auto kFields = std::make_tuple(field("list", &ActivityListPage::List),
                                                  field("total", &ActivityListPage::Total));
};

}  // namespace brivon::model
