// The activity list call's data, which comes in two forms: a page object
// {list, total}, or a bare array of rows. One reading for both.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "model/activity_records.h"

namespace brivon::model {

struct ActivityList {
  std::vector<ActivityListItem> items;
  std::int64_t total = 0;  // the page's total; a bare array's length
};

// `data` in the object form (an absent or null list reads as no rows), else
// as a bare array. The usual pages go straight from the text into rows, no
// document built; anything else is settled through one document. Fails with
// the parser's message when `data` is not JSON, and with the object form's
// error when neither form fits.
Result<ActivityList> decodeActivityList(std::string_view data);

}  // namespace brivon::model
