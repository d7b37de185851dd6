// The request bodies of the calls about one activity as a whole: its
// detail, the list of activities, its form items, its code image, the
// changes of its state and its deletion. Each record lists its keys once,
// as the answers' records do; toBody() in model/record.h writes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "model/field.h"

namespace brivon::model {

// {"activityId": id}: the detail, the deletion of an activity, and the
// clearing of its sign-ups name the activity this way.
struct ActivityIDRequest {
  std::int64_t ActivityID = 0;

  static constexpr std::string_view kRecordName = "ActivityIDRequest";
  static constexpr auto kFields =
      std::make_tuple(field("activityId", &ActivityIDRequest::ActivityID));
};

// {"id": id}: starting an activity now.
struct ActivityRequest {
  std::int64_t ID = 0;

  static constexpr std::string_view kRecordName = "ActivityRequest";
  static constexpr auto kFields = std::make_tuple(field("id", &ActivityRequest::ID));
};

// One page of the activities the user created (recordType 1) or joined.
struct ActivityListRequest {
  std::optional<std::int64_t> ActiveState{};  // left out: every state
  std::int64_t PageNum = 0;
  std::int64_t PageSize = 0;
  std::int64_t RecordType = 0;

  static constexpr std::string_view kRecordName = "ActivityListRequest";
  static constexpr auto kFields =
      std::make_tuple(omitEmpty("activeState", &ActivityListRequest::ActiveState),
                      field("pageNum", &ActivityListRequest::PageNum),
                      field("pageSize", &ActivityListRequest::PageSize),
                      field("recordType", &ActivityListRequest::RecordType));
};

// The form items of the activity with this key.
struct FormItemsRequest {
  std::string ActivityKey{};

  static constexpr std::string_view kRecordName = "FormItemsRequest";
  static constexpr auto kFields =
      std::make_tuple(field("activityKey", &FormItemsRequest::ActivityKey));
};

// The mini-program code of an activity: its ID travels as a string here,
// unlike every other call.
struct ActivityCodeRequest {
  std::string ActivityID{};
  std::string Page{};   // the mini-program's page the code opens
  std::string Scene{};  // "id=<id>&st=see"

  static constexpr std::string_view kRecordName = "ActivityCodeRequest";
  static constexpr auto kFields = std::make_tuple(
      field("activityId", &ActivityCodeRequest::ActivityID),
      field("page", &ActivityCodeRequest::Page), field("scene", &ActivityCodeRequest::Scene));
};

// The code request for activity `id`, opening its detail page.
ActivityCodeRequest activityCodeRequest(std::int64_t id);

// Ends an activity early (is_it_over 2) on behalf of its publisher.
struct StopActivityRequest {
  std::int64_t ID = 0;
  std::int64_t IsItOver = 2;
  std::int64_t UserID = 0;

  static constexpr std::string_view kRecordName = "StopActivityRequest";
  static constexpr auto kFields = std::make_tuple(
      field("id", &StopActivityRequest::ID), field("is_it_over", &StopActivityRequest::IsItOver),
      field("userId", &StopActivityRequest::UserID));
};

// Reopens an activity for new times, sent exactly as given.
struct RestartActivityRequest {
  std::string BeginTime{};
  std::string EndTime{};
  std::int64_t ID = 0;

  static constexpr std::string_view kRecordName = "RestartActivityRequest";
  static constexpr auto kFields = std::make_tuple(
      field("beginTime", &RestartActivityRequest::BeginTime),
      field("endTime", &RestartActivityRequest::EndTime), field("id", &RestartActivityRequest::ID));
};

}  // namespace brivon::model
