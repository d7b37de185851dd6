// The request bodies about sign-ups: signing up, deleting one sign-up, and
// one page of an activity's sign-ups. Each record lists its keys once;
// toBody() in model/record.h writes it. (Clearing every sign-up names the
// activity alone: model::ActivityIDRequest.)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "json/json.h"
#include "model/field.h"
#include "model/sign_answers.h"

namespace brivon::model {

// Signs the logged-in user up once, without a group or charge items.
struct SignUpRequest {
  std::int64_t ActivityID = 0;
  std::string FmSignListID{};
  std::int64_t GeneralCheckTimes = 1;
  std::int64_t JoinNum = 1;
  std::string ListGroupName{};
  std::string Name{};  // may be empty
  std::vector<json::Value> ProjectVos{};
  std::string SignInfo{};  // the answers' JSON text, sent inside a string

  static constexpr std::string_view kRecordName = "SignUpRequest";
  static constexpr auto kFields = std::make_tuple(
      field("activityId", &SignUpRequest::ActivityID),
      field("fmSignListId", &SignUpRequest::FmSignListID),
      field("generalCheckTimes", &SignUpRequest::GeneralCheckTimes),
      field("joinNum", &SignUpRequest::JoinNum),
      field("listGroupName", &SignUpRequest::ListGroupName), field("name", &SignUpRequest::Name),
      field("projectVos", &SignUpRequest::ProjectVos), field("signInfo", &SignUpRequest::SignInfo));
};

// The answers among the entries of an answers file, which go out as read:
// the objects with a text `fieldName`, each with its value when that is a
// text or, of an array, its texts (anything else is not judged). Nothing
// deeper is copied.
std::vector<GivenAnswer> givenAnswers(const json::Value& entries);

// Deletes the sign-up `ID` (its order ID) of an activity, in the name of
// the command line; userId only when the sign-up names its user.
struct SignUpDeletion {
  std::int64_t ActivityID = 0;
  std::int64_t ID = 0;
  std::string UpdateName = "CLI删除";
  std::optional<std::int64_t> UserID{};

  static constexpr std::string_view kRecordName = "SignUpDeletion";
  static constexpr auto kFields = std::make_tuple(field("activityId", &SignUpDeletion::ActivityID),
                                                  field("id", &SignUpDeletion::ID),
                                                  field("updateName", &SignUpDeletion::UpdateName),
                                                  omitEmpty("userId", &SignUpDeletion::UserID));
};

// One page of an activity's sign-ups, with their answers (signShowType 1).
struct SignListPageRequest {
  std::int64_t ActivityID = 0;
  std::int64_t PageNum = 0;
  std::int64_t PageSize = 0;
  std::int64_t SignShowType = 1;

  static constexpr std::string_view kRecordName = "SignListPageRequest";
  static constexpr auto kFields =
      std::make_tuple(field("activityId", &SignListPageRequest::ActivityID),
                      field("pageNum", &SignListPageRequest::PageNum),
                      field("pageSize", &SignListPageRequest::PageSize),
                      field("signShowType", &SignListPageRequest::SignShowType));
};

}  // namespace brivon::model
