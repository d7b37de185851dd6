#include "model/form_objects.h"

#include <cstdint>

#include "model/field_definition.h"
#include "model/field_types.h"
#include "model/form_requests.h"
#include "model/records.h"

namespace brivon::model {

namespace {

json::Value newFieldObject(const SignListDetail& field, std::int64_t sort) {
  AddedField added{.FieldName = field.FieldName,
                   .Type = field.Type,
                   .IsRequired = field.IsRequired,
                   .Sort = sort};
  if (isChoiceType(field.Type)) added.Content = field.Content;
  return toBody(added);
}

}  // namespace

json::Value fieldToMap(const SignListDetail& field) {
  json::Value object = toGeneric(field);
  if (field.FmFieldNumList && !field.FmFieldNumList->empty()) {
    json::Value options = json::Value::array();
    for (const FieldNumItem& item : *field.FmFieldNumList) {
      options.push_back(
          choiceOptionObject({item.Value, item.MaxNum}, {.filedNumId = item.FiledNumId}));
    }
    object["fmFieldNumList"] = std::move(options);
  }
  return object;
}

std::vector<json::Value> formFieldObjects(const std::vector<SignListDetail>& fields) {
  std::vector<json::Value> objects;
  std::int64_t sort = 0;
  for (const SignListDetail& field : fields) {
    const bool existing = field.ID != 0;
    const bool deleted = field.IfDel == 1;
    if (deleted && !existing) continue;
    json::Value object = existing ? fieldToMap(field) : newFieldObject(field, sort);
    if (deleted) object["ifDel"] = 1;
    object["sort"] = sort;
    objects.push_back(std::move(object));
    ++sort;
  }
  return objects;
}

}  // namespace brivon::model
