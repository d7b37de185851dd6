// The sandbox's state: users with their tokens, activities with their forms,
// and sign-up records. Plain data; the rules that change it live in
// the backend's endpoints (backend_endpoints.h), the file form in persist.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "json/json.h"

namespace brivon::sandbox {

struct User {
  std::int64_t id = 0;
  std::string nickname;
  std::string phone;
  std::string openId;
  std::string userKey;
};

// One option of a choice field; its ID is the wire's `filedNumId`.
struct Option {
  std::int64_t id = 0;
  std::string value;
  std::int64_t maxNum = -1;
};

struct Field {
  std::int64_t id = 0;
  std::string name;
  std::int64_t type = 1;
  std::int64_t isRequired = 1;
  std::int64_t sort = 0;
  std::string content;
  std::int64_t isOpen = 1;
  std::vector<Option> options;
};

struct Group {
  std::int64_t id = 0;
  std::string name;
  std::vector<Field> fields;
};

// How an activity's state was changed by hand, overriding its times.
enum class Override { None, Stopped, StartedEarly };

struct Activity {
  std::int64_t id = 0;
  std::string key;
  std::int64_t ownerId = 0;
  // Everything the organiser sent that the sandbox does not model itself:
  // name, type, times, content, confirm word, switches, ...
  json::Value config = json::Value::object();
  std::vector<Group> groups;
  json::Value clockIn;                             // null when none
  json::Value chargeItems = json::Value::array();  // fmActivityChargeItemVOS
  Override override = Override::None;
  std::int64_t signNum = 0;
  std::int64_t browseNum = 0;
  std::int64_t nextSignIndex = 1;
  std::string addTime;
};

struct SignUp {
  std::int64_t id = 0;  // the order ID
  std::int64_t activityId = 0;
  std::int64_t userId = 0;
  std::string nickname;
  std::string name;
  std::int64_t index = 0;  // sequence number within the activity
  std::string addTime;
  std::string signInfo;  // JSON text of the answers, as sent
};

struct State {
  std::int64_t nextUserId = 10001;
  std::int64_t nextActivityId = 45480;
  std::int64_t nextFieldId = 880001;  // fields and groups
  std::int64_t nextOptionId = 1;
  std::int64_t nextOrderId = 900001;
  std::vector<User> users;
  std::map<std::string, std::int64_t> tokens;  // token -> user ID
  std::map<std::int64_t, Activity> activities;
  std::map<std::int64_t, SignUp> signUps;  // by order ID

  // Derived from the above and never saved (state_index.h keeps them), so
  // that a page of a list costs the page, not the whole state:
  // each activity's order IDs by sequence number,
  std::map<std::int64_t, std::vector<std::int64_t>> signOrder;
  // each owner's activity IDs in ascending order,
  std::map<std::int64_t, std::vector<std::int64_t>> owned;
  // and for each user, the activities they signed up for with the number
  // of their sign-ups in each.
  std::map<std::int64_t, std::map<std::int64_t, std::int64_t>> joined;
};

}  // namespace brivon::sandbox
