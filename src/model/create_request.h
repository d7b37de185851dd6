// The request that creates or updates an activity, with its parts. Since a
// creation request travels as a generic object before it is sent, its keys
// and omit marks are the wire format.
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

// One form field as sent when creating.
struct SignField {
  std::string FieldName;
  std::int64_t Type = 0;
  std::int64_t IsRequired = 0;  // 1 required, 0 optional
  std::int64_t Sort = 0;        // from 0
  std::string Content;          // option texts and the like; left out when empty

  static constexpr std::string_view kRecordName = "SignField";
  static constexpr auto kFields =
      std::make_tuple(field("fieldName", &SignField::FieldName), field("type", &SignField::Type),
                      field("isRequired", &SignField::IsRequired), field("sort", &SignField::Sort),
                      omitEmpty("content", &SignField::Content));
};

// One form group as sent when creating.
struct SignList {
  std::string SignListName;
  std::optional<std::vector<model::SignField>> SignField;

  static constexpr std::string_view kRecordName = "SignList";
  static constexpr auto kFields = std::make_tuple(field("signListName", &SignList::SignListName),
                                                  field("signField", &SignList::SignField));
};

// One priced item of a paid activity (type 101).
struct ChargeItem {
  std::string ItemName;
  std::string ShowImg;
  double UnitPrice = 0;  // yuan; 0 is free
  std::int64_t Stock = 0;
  std::int64_t RemainingStock = 0;
  std::int64_t MinBuyNum = 0;
  std::int64_t MaxBuyNum = 0;

  static constexpr std::string_view kRecordName = "ChargeItem";
  static constexpr auto kFields = std::make_tuple(
      field("itemName", &ChargeItem::ItemName), omitEmpty("showImg", &ChargeItem::ShowImg),
      field("unitPrice", &ChargeItem::UnitPrice), field("stock", &ChargeItem::Stock),
      field("remainingStock", &ChargeItem::RemainingStock),
      field("minBuyNum", &ChargeItem::MinBuyNum), field("maxBuyNum", &ChargeItem::MaxBuyNum));
};

struct ClockInTimeSlot {
  std::string StartTime;           // "00:00"
  std::string EndTime;             // "23:59"
  std::int64_t IfDel = 0;          // 2 for a live slot
  std::int64_t RandomDecimal = 0;  // build time, ms since the Unix epoch

  static constexpr std::string_view kRecordName = "ClockInTimeSlot";
  static constexpr auto kFields = std::make_tuple(
      field("startTime", &ClockInTimeSlot::StartTime), field("endTime", &ClockInTimeSlot::EndTime),
      field("ifDel", &ClockInTimeSlot::IfDel),
      field("randomDecimal", &ClockInTimeSlot::RandomDecimal));
};

// Clock-in settings of a type-109 activity. Switches: 1 on, 2 off.
struct FmClockIn {
  std::int64_t ClockFrequencyType = 0;  // 3: every day
  std::string ClockFrequencyName;
  std::string ClockFrequency;  // weekdays "0,1,...", 0 = Monday
  std::string BeginTime;       // daily window, "HH:MM"
  std::string EndTime;
  std::int64_t CheckSwitch = 0;
  std::int64_t CheckTimes = 0;  // one-off frequency: number of clock-ins, 0 = no limit
  std::int64_t ClockMaxSwitch = 0;
  std::int64_t ClockMaxNum = 0;
  std::int64_t MultiPeriodSwitch = 0;
  std::int64_t ClockLocationStatus = 0;
  std::string ClockLocationInfo;
  std::string ClockRange;
  std::int64_t ClockRemindStatus = 0;
  std::string RemindTime;
  std::int64_t ClockSupplyStatus = 0;
  std::int64_t ClockSupplyType = 0;
  std::string SupplyTimes;
  std::string CustomDate;
  std::string DayOfDate;
  std::string TimeOfDay;
  std::vector<model::ClockInTimeSlot> ClockInTimeSlot;

  static constexpr std::string_view kRecordName = "FmClockIn";
  static constexpr auto kFields = std::make_tuple(
      field("clockFrequencyType", &FmClockIn::ClockFrequencyType),
      omitEmpty("clockFrequencyName", &FmClockIn::ClockFrequencyName),
      omitEmpty("clockFrequency", &FmClockIn::ClockFrequency),
      field("beginTime", &FmClockIn::BeginTime), field("endTime", &FmClockIn::EndTime),
      field("checkSwitch", &FmClockIn::CheckSwitch), field("checkTimes", &FmClockIn::CheckTimes),
      omitEmpty("clockMaxSwitch", &FmClockIn::ClockMaxSwitch),
      omitEmpty("clockMaxNum", &FmClockIn::ClockMaxNum),
      omitEmpty("multiPeriodSwitch", &FmClockIn::MultiPeriodSwitch),
      field("clockLocationStatus", &FmClockIn::ClockLocationStatus),
      omitEmpty("clockLocationInfo", &FmClockIn::ClockLocationInfo),
      omitEmpty("clockRange", &FmClockIn::ClockRange),
      field("clockRemindStatus", &FmClockIn::ClockRemindStatus),
      omitEmpty("remindTime", &FmClockIn::RemindTime),
      field("clockSupplyStatus", &FmClockIn::ClockSupplyStatus),
      omitEmpty("clockSupplyType", &FmClockIn::ClockSupplyType),
      omitEmpty("supplyTimes", &FmClockIn::SupplyTimes),
      omitEmpty("customDate", &FmClockIn::CustomDate),
      omitEmpty("dayOfDate", &FmClockIn::DayOfDate), omitEmpty("timeOfDay", &FmClockIn::TimeOfDay),
      omitEmpty("clockInTimeSlot", &FmClockIn::ClockInTimeSlot));
};

// Switches are 1 on / 2 off unless noted.
struct CreateActivityRequest {
  std::string Name;
  std::int64_t ActivityType = 0;
  std::int64_t ActivityMode = 0;
  std::int64_t ActivityBigType = 0;
  std::string ConfirmWord;
  std::string BeginTime;
  std::string EndTime;
  std::string Content;
  std::int64_t IsItOver = 0;
  std::int64_t SignStatus = 0;
  std::int64_t SignInfoStatus = 0;
  std::int64_t CopyStatus = 0;
  std::int64_t ShareStatus = 0;
  std::int64_t MultipleActivitiesStatus = 0;
  std::int64_t RemoveSignStatus = 0;
  std::int64_t UpdateSignInfo = 0;
  std::int64_t UserIfDel = 0;
  std::int64_t AdminIfDel = 0;
  std::int64_t IsTemplate = 0;
  std::int64_t CommentStatus = 0;
  std::int64_t GiftStatus = 0;
  std::int64_t PaymentSwitch = 0;
  std::int64_t RebateSwitch = 0;
  std::int64_t VerificationSwitch = 0;
  std::int64_t CreateSource = 0;
  std::int64_t IsAiCreated = 0;
  std::optional<std::vector<json::Value>> ProjectVos;
  std::optional<std::vector<json::Value>> Goods;
  std::optional<std::vector<json::Value>> Modular;
  std::vector<ChargeItem> FmActivityChargeItemVOS;
  std::vector<model::SignList> SignList;
  std::optional<model::FmClockIn> FmClockIn;

  static constexpr std::string_view kRecordName = "CreateActivityRequest";
  static constexpr auto kFields = std::make_tuple(
      field("name", &CreateActivityRequest::Name),
      field("activityType", &CreateActivityRequest::ActivityType),
      field("activityMode", &CreateActivityRequest::ActivityMode),
      field("activityBigType", &CreateActivityRequest::ActivityBigType),
      field("confirmWord", &CreateActivityRequest::ConfirmWord),
      field("beginTime", &CreateActivityRequest::BeginTime),
      field("endTime", &CreateActivityRequest::EndTime),
      omitEmpty("content", &CreateActivityRequest::Content),
      field("is_it_over", &CreateActivityRequest::IsItOver),
      field("signStatus", &CreateActivityRequest::SignStatus),
      field("signInfoStatus", &CreateActivityRequest::SignInfoStatus),
      field("copyStatus", &CreateActivityRequest::CopyStatus),
      field("shareStatus", &CreateActivityRequest::ShareStatus),
      field("multipleActivitiesStatus", &CreateActivityRequest::MultipleActivitiesStatus),
      field("removeSignStatus", &CreateActivityRequest::RemoveSignStatus),
      field("updateSignInfo", &CreateActivityRequest::UpdateSignInfo),
      field("userIfDel", &CreateActivityRequest::UserIfDel),
      field("adminIfDel", &CreateActivityRequest::AdminIfDel),
      field("isTemplate", &CreateActivityRequest::IsTemplate),
      field("commentStatus", &CreateActivityRequest::CommentStatus),
      field("giftStatus", &CreateActivityRequest::GiftStatus),
      field("paymentSwitch", &CreateActivityRequest::PaymentSwitch),
      field("rebateSwitch", &CreateActivityRequest::RebateSwitch),
      field("verificationSwitch", &CreateActivityRequest::VerificationSwitch),
      field("createSource", &CreateActivityRequest::CreateSource),
      field("isAiCreated", &CreateActivityRequest::IsAiCreated),
      field("projectVos", &CreateActivityRequest::ProjectVos),
      field("goods", &CreateActivityRequest::Goods),
      field("modular", &CreateActivityRequest::Modular),
      omitEmpty("fmActivityChargeItemVOS", &CreateActivityRequest::FmActivityChargeItemVOS),
      omitEmpty("signList", &CreateActivityRequest::SignList),
      omitEmpty("fmClockIn", &CreateActivityRequest::FmClockIn));
};

// A creation request with the service's standard switches; name, type,
// times and content are left for the caller.
CreateActivityRequest defaultCreateActivityRequest();

// The clock-in settings a clock-in activity made from flags gets: every
// day, all day, with review, reminders at 10:00 and make-up clock-ins; one
// slot stamped with `nowMillis`, the moment it was built.
FmClockIn dailyClockIn(std::int64_t nowMillis);

}  // namespace brivon::model
