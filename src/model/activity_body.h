// The body that creates or changes an activity (the save call), and the
// detail's data it is made from, both as generic objects: update and edit
// send the detail back with every key it has, those brivon does not know
// included, an activity file goes out as the user wrote it, and the last
// creation is stored as sent. The parts a command sets or reads have names
// here, so that no command spells their keys.
#pragma once

#include <cstdint>
#include <string>

#include "json/json.h"

namespace brivon::model {

class ActivityBody {
 public:
  ActivityBody() = default;
  // `object` is taken as it is; a non-object is sent as it is too.
  explicit ActivityBody(json::Value object) : object_(std::move(object)) {}

  const json::Value& object() const { return object_; }
  json::Value release() && { return std::move(object_); }

  // The times as text: "" when absent or no string.
  std::string beginTime() const;
  std::string endTime() const;

  void setID(std::int64_t id);
  void setName(const std::string& name);
  void setActivityType(std::int64_t type);
  void setBeginTime(const std::string& time);
  void setEndTime(const std::string& time);
  void setConfirmWord(const std::string& word);
  void setContent(const std::string& description);
  void setClockIn(json::Value fmClockIn);

  // The service switches an activity file gets when it leaves them out: the
  // creation defaults of these keys, all but isAiCreated (which a creation
  // sets with markTypedByHand) and rebateSwitch (which a file may leave
  // out). A key present with null keeps its null.
  void addFileDefaults();
  // Marks a creation as written by the organiser, not by the assistant
  // (isAiCreated 2, whatever the file said).
  void markTypedByHand();

  // The form groups (signList) and the clock-in settings (fmClockIn) as the
  // body holds them, which have endpoints of their own; nullptr when absent.
  const json::Value* formGroups() const;
  const json::Value* clockIn() const;

  // Leaves out the parts a rewrite of the basics must not send.
  void dropFormGroups();
  void dropChargeItems();
  void dropClockIn();

 private:
  const json::Value* member(const char* key) const;

  json::Value object_ = json::Value::object();
};

// Parts of the detail's data as a generic object: its activityDetail and
// its clockInfo when each is an object (nullptr otherwise), and its
// top-level form groups (signList; nullptr when absent).
json::Value* detailActivity(json::Value& detailData);
json::Value* detailClockIn(json::Value& detailData);
const json::Value* detailFormGroups(const json::Value& detailData);

}  // namespace brivon::model
