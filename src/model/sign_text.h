// Text of the loosely typed members of a sign-up record. The service sends
// IDs, sequence numbers, times and answers sometimes as strings, sometimes
// as numbers; the listing, the deletion search and the export all turn them
// into text by these rules, so that an order ID looks the same everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace brivon::model {

// The default text form of any generic value: scalars as json::textForm
// prints them (numbers in %g style, 1e+06), an array as "[" + its elements
// separated by single spaces + "]", an object as "map[" + key:value pairs in
// key order separated by single spaces + "]", nested to any depth.
std::string defaultTextForm(const json::Value& value);

// The text of member `key` of `object` (exact key match): empty when absent,
// null or when `object` is not an object; a string unchanged; a number in
// plain decimals, never an exponent (13800138000, 1.5); "true"/"false";
// arrays and objects in their default text form.
std::string getStr(const json::Value& object, std::string_view key);

// The text of one answer value: empty for absent (nullptr) or null; a string
// unchanged; a number as getStr prints it; an array as its elements in
// default text form joined by ", " (["牡丹","百合"] gives "牡丹, 百合",
// [13800138000] gives "1.3800138e+10"); anything else in default text form.
std::string formatSignValue(const json::Value* value);

// Who signed up: getStr of `nickname`, or of `name` when that is empty.
std::string signerName(const json::Value& record);

// One answer of a sign-up: the field's label and its value as sent (none
// when the answer has no "value" member).
struct SignAnswer {
  std::string label;
  std::optional<json::Document> value;
};

// The answers inside a record's sign_info text (a JSON array of objects,
// null elements allowed): each object's label is the getStr of
// "fieldName", or of "field_name" when that is empty; answers without a
// label are left out. Empty when the text is empty, is not JSON, is not an
// array, or holds an element that is neither an object nor null.
std::vector<SignAnswer> readSignAnswers(const std::string& signInfo);

}  // namespace brivon::model
