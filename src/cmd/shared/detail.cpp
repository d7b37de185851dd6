#include "cmd/shared/detail.h"

#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/session.h"
#include "model/records.h"

namespace brivon::cmd {

json::Value detailOverCreationDefaults(json::Value& activityDetail) {
  json::Value body = model::toGeneric(model::defaultCreateActivityRequest());
  // The detail's own keys go back as received, including ones a creation
  // request does not know; a null would wipe a default, so it is skipped.
  // Values are moved, not copied: they come from the network and a copy
  // recurses once per nesting level.
  for (auto it = activityDetail.begin(); it != activityDetail.end(); ++it) {
    if (!it->is_null()) body[it.key()] = std::move(*it);
  }
  return body;
}

Result<FetchedActivity> fetchActivityLenient(Context& ctx, std::string_view idText) {
  Result<client::Client> c = loggedInClient(ctx);
  if (!c.ok()) return c.error();
  const std::int64_t id = lenientActivityID(idText);
  // A broken detail is no error here: whatever decoded is used.
  Result<api::DetailAnswer> detail = api::fetchDetail(*c, id, api::Use::Lenient);
  if (!detail.ok()) return detail.error();
  return FetchedActivity{std::move(c.value()), id, std::move(detail->record)};
}

void printActivityHeader(std::ostream& out, const FetchedActivity& activity,
                         const std::string& stateName) {
  out << "\n  活动: " << text::displayValue(activity.record.ActivityDetail.Name)
      << " (ID: " << activity.id << ")\n";
  out << "  当前状态: " << text::displayValue(stateName) << "\n";
}

}  // namespace brivon::cmd
