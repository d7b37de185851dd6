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

// getStr's text of a member's value.
std::string memberText(const json::Value& value);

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

// One shown value: its text by the sign-up text rules, and the value as
// the service sent it (null when absent) for the JSON export.
struct SignupCell {
  std::string text;
  json::Document value;
};

// The cell of one value as sent: an integer with every digit the service
// sent (where a double would round an 18-digit order ID), anything else by
// getStr's rules for a record member, or with `asAnswer` by
// formatSignValue's for an answer value.
SignupCell cellOfValue(json::Document value, bool asAnswer);

struct SignupAnswer {
  std::string label;
  SignupCell cell;
};

struct Signup {
  SignupCell index;    // sign_index
  SignupCell orderID;  // id
  SignupCell signer;   // nickname, or name when the nickname text is empty
  SignupCell time;     // add_time
  std::string userID;  // getStr of user_id: who signed up, for deletion
  // The answers of `sign_info` that have a label, in order. `sign_info`
  // (as getStr gives it) must be the JSON text of an array of answer
  // objects; any other text, or an element that is neither an object nor
  // null, gives no answers. The label is `fieldName`, or `field_name` when
  // that is empty; the text is formatSignValue of `value`.
  std::vector<SignupAnswer> answers;
};

// One element of a sign-up page's list, as the page holds it (integer
// literals still integers). nullopt when it is not an object; null reads as
// a record without members, as the service's own reader takes it.
std::optional<Signup> readSignup(const json::Document& record);

// The answers of a sign_info text, as readSignup reads them.
std::vector<SignupAnswer> readSignupAnswers(const std::string& signInfo);

}  // namespace brivon::model
