// What the `new` dialogue collects, the summary it shows before the
// confirmation, and the creation request made from it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cmd/shared/names.h"
#include "json/json.h"
#include "model/create_request.h"

namespace brivon::cmd::wizard {

struct NewActivityDraft {
  std::string name;
  std::string description;  // may be empty
  ActivityType type = ActivityType::SignUp;
  std::string begin;  // as parseSmartTime gave them, unchecked
  std::string end;
  std::vector<model::SignField> fields;
  std::vector<model::ChargeItem> chargeItems;  // a paid activity only
  std::optional<model::FmClockIn> clockIn;     // a clock-in activity only
};

// "通用brivon (106)", "打卡brivon (109)" or "收费报名 (101)" as the type
// menu and the summary show it.
std::string newActivityTypeLabel(ActivityType type);

// The summary framed by "  ── 确认创建 ──" and an empty line; the clock-in
// block is not shown.
void printNewSummary(std::ostream& out, const NewActivityDraft& draft);

// The creation defaults with the draft laid over them, as a generic object
// (keys in byte order, empty optional members left out). Charge items set
// paymentSwitch 1; fields form the one group "报名信息".
json::Value newActivityRequest(const NewActivityDraft& draft);

}  // namespace brivon::cmd::wizard
