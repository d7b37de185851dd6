// What `edit` changes and how it is sent: the edited basic values, the
// summary that marks them against the current ones, and the body of the
// basic-data update.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "cmd/wizard/form_menu.h"
#include "json/json.h"
#include "model/activity_body.h"
#include "model/activity_records.h"

namespace brivon::cmd::wizard {

// The values the dialogue asks for, as answered (defaults included).
struct EditedBasics {
  std::string name;
  std::string description;  // typed only; the service shows no current one
  std::string begin;
  std::string end;
  std::string confirmWord;
};

// Whether any basic value differs byte for byte from the current one, or a
// description was typed.
bool basicsChanged(const model::ActivityDetail& current, const EditedBasics& edited);

// The summary framed by "  ── 确认修改 ──" and an empty line; changed
// values carry "  (原: ...)". The form is listed only when it changed and
// is not empty, fields marked for deletion included.
void printEditSummary(std::ostream& out, const model::ActivityDetail& current,
                      const EditedBasics& edited, const WorkingForm& form);

// The basic-data update: the creation defaults, then every non-null member
// of the detail's activityDetail (`activityDetail` may be anything; only an
// object contributes), then the current type and the edited values (the
// description only when typed), then `id`. It never carries signList,
// fmActivityChargeItemVOS or fmClockIn: those have endpoints of their own,
// and the dialogue does not edit charge items or clock-in rules.
model::ActivityBody editUpdateBody(json::Value activityDetail, std::int64_t activityType,
                                   const EditedBasics& edited, std::int64_t id);

}  // namespace brivon::cmd::wizard
