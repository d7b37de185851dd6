// The form part of `edit`: the current fields, and the menu that adds,
// deletes and renames fields and replaces a choice field's options on a
// working copy of the form. Nothing here talks to the service.
#pragma once

#include <iosfwd>
#include <vector>

#include "base/error.h"
#include "model/activity_records.h"
#include "prompt/prompt.h"

namespace brivon::cmd::wizard {

// The form being edited. A field's ID tells where it came from: non-zero
// for a field the service has, 0 for one added in this dialogue. Existing
// fields that are deleted stay in place with IfDel 1, so positions shown
// later still count them; added fields that are deleted are removed.
struct WorkingForm {
  std::vector<model::SignListDetail> fields;
  bool fieldsChanged = false;  // set by every operation that changed something
};

// "  当前无填表项", or "  当前填表项:" with one line per field and the
// option texts of choice fields (from their option list, else from their
// content).
void printCurrentForm(std::ostream& out, const std::vector<model::SignListDetail>& fields);

struct AddedFields {
  std::vector<model::SignListDetail> fields;  // the current ones, then the new ones
  bool added = false;
};

// Asks for new fields, numbered after the current ones, until an empty
// name. A choice field's options are required; empty pieces are dropped.
// Fails only when the input ends at that options question.
Result<AddedFields> addFieldsInteractive(prompt::Console& console,
                                         std::vector<model::SignListDetail> currentFields);

// Shows the menu until an empty answer (the end of input is one). A wrong
// position only warns and returns to the menu. Fails only when the input
// ends at a required options question.
Status runFormMenu(prompt::Console& console, WorkingForm& form);

}  // namespace brivon::cmd::wizard
