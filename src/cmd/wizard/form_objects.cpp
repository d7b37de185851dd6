/*
 * Converts a working list of form fields into generic JSON objects. A field with a non-zero ID
 * goes through fieldToMap, which starts from its whole record; one with ID 0 is built from a few
 * members by newFieldObject. formFieldObjects picks between them and numbers the results in list
 * order.
 */
#include "cmd/wizard/form_objects.h"

#include <cstdint>

#include "model/field_definition.h"
#include "model/field_types.h"
#include "model/form_requests.h"
#include "model/records.h"

namespace brivon::cmd::wizard {

namespace {

json::Value newFieldObject(const model::SignListDetail& field, std::int64_t sort) {
  model::AddedField added{.FieldName = field.FieldName,
                          .Type = field.Type,
                          .IsRequired = field.IsRequired,
                          .Sort = sort};
  if (model::isChoiceType(field.Type)) added.Content = field.Content;
  return model::toBody(added);
}

}  // namespace

json::Value fieldToMap(const model::SignListDetail& field) {
  json::Value object = model::toGeneric(field);
  if (field.FmFieldNumList && !field.FmFieldNumList->empty()) {
    json::Value options = json::Value::array();
    for (const model::FieldNumItem& item : *field.FmFieldNumList) {
      options.push_back(
          model::choiceOptionObject({item.Value, item.MaxNum}, {.filedNumId = item.FiledNumId}));
    }
    object["fmFieldNumList"] = std::move(options);
  }
  return object;
}

std::vector<json::Value> formFieldObjects(const std::vector<model::SignListDetail>& fields) {
  std::vector<json::Value> objects;
  std::int64_t sort = 0;
  for (const model::SignListDetail& field : fields) {
    const bool existing = field.ID != 0;
    const bool deleted = field.IfDel == 1;
    // Gone before it was ever stored, so it takes no number: with A (ID 7), B (ID 0, IfDel 1) and
    // C (ID 0), A gets sort 0 and C gets 1.
    if (deleted && !existing) continue;
    json::Value object = existing ? fieldToMap(field) : newFieldObject(field, sort);
    if (deleted) object["ifDel"] = 1;
    // Replaces the old sort of an existing field; a deleted one still takes a number.
    object["sort"] = sort;
    objects.push_back(std::move(object));
    ++sort;
  }
  return objects;
}

}  // namespace brivon::cmd::wizard
