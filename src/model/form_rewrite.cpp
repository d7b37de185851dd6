/*
 * Builds the complete field list to send after one field is added, removed or renamed, leaving the
 * given form untouched; adding and renaming edit the output of buildFieldMapsWithID, while removal
 * converts field by field because it may drop one.
 */
#include "model/form_rewrite.h"

#include "model/field_definition.h"

namespace brivon::model {

namespace {

constexpr double kDeleted = 1;
constexpr double kNew = 2;

}  // namespace

std::vector<json::Value> formWithAddedField(const std::vector<SignListDetail>& form,
                                            const SignField& added) {
  std::vector<json::Value> fields = buildFieldMapsWithID(form);
  json::Value field = json::Value::object();
  field["fieldName"] = added.FieldName;
  field["type"] = static_cast<double>(added.Type);
  field["isRequired"] = static_cast<double>(added.IsRequired);
  // Read before the push, so the size is the new field's own position: 2 after two fields.
  field["sort"] = static_cast<double>(fields.size());
  field["ifDel"] = kNew;
  if (!added.Content.empty()) field["content"] = added.Content;
  fields.push_back(std::move(field));
  return fields;
}

std::vector<json::Value> formWithRemovedField(const std::vector<SignListDetail>& form,
                                              std::size_t position) {
  std::vector<json::Value> fields;
  fields.reserve(form.size());
  for (std::size_t i = 0; i < form.size(); ++i) {
    const bool removed = i + 1 == position;
    if (removed && form[i].ID == 0) continue;
    json::Value field = fieldToMapFromDetail(form[i]);
    if (removed) field["ifDel"] = kDeleted;
    // Counts the fields kept so far, not i, so a skipped field leaves no gap in the numbering.
    field["sort"] = static_cast<double>(fields.size());
    fields.push_back(std::move(field));
  }
  return fields;
}

std::vector<json::Value> formWithRenamedField(const std::vector<SignListDetail>& form,
                                              std::size_t position, const std::string& newName) {
  std::vector<json::Value> fields = buildFieldMapsWithID(form);
  // A position of 0 or past the end changes nothing and reports no error.
  if (position >= 1 && position <= fields.size()) fields[position - 1]["fieldName"] = newName;
  return fields;
}

}  // namespace brivon::model
