// The data of /activity/getSignListMore: one page of sign-up records with
// the count of all of them, and the activity's form.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "json/json.h"
#include "model/activity_records.h"
#include "model/field.h"

namespace brivon::model {

struct SignPageInfo {
  // Each record held as sent (document order and integer literals kept),
  // so that one bad record spoils only itself when it is read on its own.
  std::vector<json::Document> List;
  std::int64_t Total = 0;  // all sign-ups of the activity, not just this page

  static constexpr std::string_view kRecordName = "SignPageInfo";
  static constexpr auto kFields =
      std::make_tuple(field("list", &SignPageInfo::List), field("total", &SignPageInfo::Total));
};

struct SignListPage {
  SignPageInfo PageInfo;
  std::vector<SignListDetail> FieldList;  // the form, in form order

  static constexpr std::string_view kRecordName = "SignListPage";
  static constexpr auto kFields = std::make_tuple(field("pageInfo", &SignListPage::PageInfo),
                                                  field("fieldList", &SignListPage::FieldList));
};

// The same data read for its form alone: only fieldList is read, the page
// of sign-ups beside it is not.
struct FormReply {
  std::optional<std::vector<SignListDetail>> FieldList;

  static constexpr std::string_view kRecordName = "FormReply";
  static constexpr auto kFields = std::make_tuple(field("fieldList", &FormReply::FieldList));
};

}  // namespace brivon::model
