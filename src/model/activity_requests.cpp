/*
 * Builds the code image's request from an activity ID.
 */
#include "model/activity_requests.h"

namespace brivon::model {

ActivityCodeRequest activityCodeRequest(std::int64_t id) {
  const std::string text = std::to_string(id);
  // Filled by position, so keep the struct's member order.
  return {text, "pages/brivonGroupDetails/brivonGroupDetails", "id=" + text + "&st=see"};
}

}  // namespace brivon::model
