/*
 * Reads and edits an activity held as a JSON object, member by member, leaving the members it
 * doesn't name as they were. Lookups give pointers into the held JSON, or null where there is
 * nothing to point at, while the setters write straight into it. The free functions find the
 * matching parts inside a separate detail value. Defaults are filled in only where a key is
 * absent, so what the object already says wins.
 */
#include "model/activity_body.h"

#include <utility>

#include "model/create_request.h"
#include "model/records.h"

namespace brivon::model {

namespace {

constexpr const char* kFormGroups = "signList";
constexpr const char* kClockIn = "fmClockIn";

// A member of another kind counts as missing: both an absent beginTime and a numeric one give an
// empty string.
std::string textOf(const json::Value* value) {
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

// Null also when the member exists but isn't an object, as with {"clockInfo": null}, so callers
// can edit the result without checking its kind.
json::Value* objectMember(json::Value& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it != object.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace

// Gives the member whatever its kind, a JSON null included. The pointer leads into object_ and
// dies when that member is dropped.
const json::Value* ActivityBody::member(const char* key) const {
  if (!object_.is_object()) return nullptr;
  const auto it = object_.find(key);
  return it != object_.end() ? &*it : nullptr;
}

std::string ActivityBody::beginTime() const { return textOf(member("beginTime")); }
std::string ActivityBody::endTime() const { return textOf(member("endTime")); }

// These setters add the key or overwrite it. object_ must be an object or null: operator[] turns a
// null into an object, but throws on other kinds.
void ActivityBody::setID(std::int64_t id) { object_["id"] = id; }
void ActivityBody::setName(const std::string& name) { object_["name"] = name; }
void ActivityBody::setActivityType(std::int64_t type) { object_["activityType"] = type; }
void ActivityBody::setBeginTime(const std::string& time) { object_["beginTime"] = time; }
void ActivityBody::setEndTime(const std::string& time) { object_["endTime"] = time; }
void ActivityBody::setConfirmWord(const std::string& word) { object_["confirmWord"] = word; }
void ActivityBody::setContent(const std::string& description) { object_["content"] = description; }
void ActivityBody::setClockIn(json::Value fmClockIn) { object_[kClockIn] = std::move(fmClockIn); }

const json::Value* ActivityBody::formGroups() const { return member(kFormGroups); }
const json::Value* ActivityBody::clockIn() const { return member(kClockIn); }

void ActivityBody::dropFormGroups() {
  // erase() by key throws on anything but an object, hence the check; a key that isn't there is
  // simply ignored.
  if (object_.is_object()) object_.erase(kFormGroups);
}
void ActivityBody::dropChargeItems() {
  if (object_.is_object()) object_.erase("fmActivityChargeItemVOS");
}
void ActivityBody::dropClockIn() {
  if (object_.is_object()) object_.erase(kClockIn);
}

json::Value* detailActivity(json::Value& detailData) {
  return objectMember(detailData, "activityDetail");
}

json::Value* detailClockIn(json::Value& detailData) {
  return objectMember(detailData, "clockInfo");
}

const json::Value* detailFormGroups(const json::Value& detailData) {
  if (!detailData.is_object()) return nullptr;
  const auto it = detailData.find(kFormGroups);
  return it != detailData.end() ? &*it : nullptr;
}

namespace {

// The switches a file gets, in the order they are filled in. Their values
// are read from the creation defaults, so the two can never disagree.
constexpr const char* kFileDefaultKeys[] = {
    "activityMode",     "activityBigType", "confirmWord",
    "is_it_over",       "signStatus",      "signInfoStatus",
    "copyStatus",       "shareStatus",     "multipleActivitiesStatus",
    "removeSignStatus", "updateSignInfo",  "userIfDel",
    "adminIfDel",       "isTemplate",      "commentStatus",
    "giftStatus",       "paymentSwitch",   "verificationSwitch",
    "createSource",
};

const json::Value& creationDefaults() {
  // Built on the first call and shared by later ones.
  static const json::Value defaults = toGeneric(defaultCreateActivityRequest());
  return defaults;
}

}  // namespace

void ActivityBody::addFileDefaults() {
  if (!object_.is_object()) return;
  const json::Value& defaults = creationDefaults();
  for (const char* key : kFileDefaultKeys) {
    // Presence decides, not the value: a signStatus given as null or 0 stays so. at() throws for a
    // key the defaults lack, so every name listed above must exist there.
    if (!object_.contains(key)) object_[key] = defaults.at(key);
  }
}

void ActivityBody::markTypedByHand() {
  // Unlike the defaults, this replaces a value already present.
  if (object_.is_object()) object_["isAiCreated"] = 2;
}

}  // namespace brivon::model
