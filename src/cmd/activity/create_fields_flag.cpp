/*
 * Splits the flag text at ASCII commas in one left-to-right pass, trims each piece and turns every
 * non-blank one into a required field, typed by an exact match on its name. The result is in input
 * order and is empty when all pieces were blank.
 */
#include "cmd/activity/create_fields_flag.h"

#include <string>

#include "base/text.h"

namespace brivon::cmd {

namespace {

// The type code a field gets from its exact name; anything else is text.
std::int64_t fieldTypeForName(std::string_view name) {
  if (name == "手机号") return 11;
  if (name == "身份证") return 10;
  if (name == "日期") return 3;
  if (name == "图片" || name == "照片") return 5;
  if (name == "备注" || name == "说明" || name == "描述") return 9;
  return 1;
}

}  // namespace

std::vector<model::SignField> parseFieldsFlag(std::string_view text) {
  std::vector<model::SignField> fields;
  std::int64_t position = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::string_view name = text::trimSpace(piece);
    if (!name.empty()) {
      model::SignField f;
      f.FieldName = std::string(name);
      f.Type = fieldTypeForName(name);
      f.IsRequired = 1;
      f.Sort = position;
      fields.push_back(std::move(f));
    }
    // Counted outside the blank check, so "a,,b" gives sorts 0 and 2.
    ++position;
    // The last piece has no comma after it, so the exit waits until it is handled.
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

}  // namespace brivon::cmd
