/*
 * Compares the dialogue's answers with the fetched activity, prints the summary to confirm, and
 * builds the basic-data update. Both the comparison and the summary read confirmWord, so the
 * button text must be answered before either runs. The update is built in layers, where a later
 * one wins: creation defaults, fetched detail, edited values.
 */
#include "cmd/wizard/edit_changes.h"

#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/detail.h"
#include "model/field_types.h"
#include "model/records.h"

namespace brivon::cmd::wizard {

bool basicsChanged(const model::ActivityDetail& current, const EditedBasics& edited) {
  // The current description is not known here, so any typed text counts as a change and an empty
  // one as none.
  return edited.name != current.Name || edited.begin != current.BeginTime ||
         edited.end != current.EndTime || edited.confirmWord != current.ConfirmWord ||
         !edited.description.empty();
}

void printEditSummary(std::ostream& out, const model::ActivityDetail& current,
                      const EditedBasics& edited, const WorkingForm& form) {
  out << "\n  ── 确认修改 ──\n";
  // The edited values may be the current ones kept, as the service sent them.
  using text::displayValue;
  out << "  活动名称:  " << displayValue(edited.name);
  if (edited.name != current.Name) out << "  (原: " << displayValue(current.Name) << ")";
  out << "\n  活动时间:  " << displayValue(edited.begin) << " ~ " << displayValue(edited.end);
  if (edited.begin != current.BeginTime || edited.end != current.EndTime) {
    out << "  (原: " << displayValue(current.BeginTime) << " ~ " << displayValue(current.EndTime)
        << ")";
  }
  out << "\n  按钮文案:  " << displayValue(edited.confirmWord);
  if (edited.confirmWord != current.ConfirmWord) {
    out << "  (原: " << displayValue(current.ConfirmWord) << ")";
  }
  out << "\n";
  // Adding a field and deleting it again can leave the form changed but empty; no heading is
  // printed then.
  if (form.fieldsChanged && !form.fields.empty()) {
    out << "  填表项:\n";
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
      out << "    " << i + 1 << ". " << displayValue(form.fields[i].FieldName) << " ["
          << model::typeNameMap.displayName(form.fields[i].Type) << "]\n";
    }
  }
  out << "\n";
}

model::ActivityBody editUpdateBody(json::Value activityDetail, std::int64_t activityType,
                                   const EditedBasics& edited, std::int64_t id) {
  json::Value empty = json::Value::object();
  model::ActivityBody body(
      detailOverCreationDefaults(activityDetail.is_object() ? activityDetail : empty));
  body.setName(edited.name);
  body.setActivityType(activityType);
  body.setBeginTime(edited.begin);
  body.setEndTime(edited.end);
  body.setConfirmWord(edited.confirmWord);
  // Without this test, skipping the question would overwrite the content taken from the fetched
  // detail with an empty text.
  if (!edited.description.empty()) body.setContent(edited.description);
  // The drops come after the merge, because the layers below may have brought these members in.
  body.dropFormGroups();
  body.dropChargeItems();
  body.dropClockIn();
  body.setID(id);
  return body;
}

}  // namespace brivon::cmd::wizard
