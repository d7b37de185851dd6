/*
 * Converts the sandbox's state to one JSON value and back, and reads and writes the data file.
 * Loading goes from file text to a parsed document to a reader that throws on the first missing or
 * mistyped member; stateFromJson turns that exception into an Error, so a caller gets a whole
 * State or none. Writer and reader are matched by hand: a member must have the same name and type
 * in both, and one newly required by the reader makes existing data files fail to load.
 */
#include "sandbox/store/persist.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "platform/platform.h"

namespace brivon::sandbox {
namespace {

json::Value fieldToJson(const Field& f) {
  // Created as an array so that a field without options is written as [] and not null.
  json::Value options = json::Value::array();
  for (const Option& o : f.options) {
    options.push_back({{"id", o.id}, {"value", o.value}, {"maxNum", o.maxNum}});
  }
  return {
      {"id", f.id},     {"name", f.name},       {"type", f.type},     {"isRequired", f.isRequired},
      {"sort", f.sort}, {"content", f.content}, {"isOpen", f.isOpen}, {"options", options}};
}

// Throws if a member is missing or has the wrong type, so it may only run under stateFromJson's
// try block.
Field fieldFromJson(const json::Value& v) {
  Field f;
  f.id = v.at("id").get<std::int64_t>();
  f.name = v.at("name").get<std::string>();
  f.type = v.at("type").get<std::int64_t>();
  f.isRequired = v.at("isRequired").get<std::int64_t>();
  f.sort = v.at("sort").get<std::int64_t>();
  f.content = v.at("content").get<std::string>();
  f.isOpen = v.at("isOpen").get<std::int64_t>();
  for (const json::Value& o : v.at("options")) {
    // Filled by position, so the order must follow Option's declaration. Both id and maxNum are
    // integers, and swapping them would still compile.
    f.options.push_back({o.at("id").get<std::int64_t>(), o.at("value").get<std::string>(),
                         o.at("maxNum").get<std::int64_t>()});
  }
  return f;
}

// These words are part of the file format: changing one alters how existing files load.
// StartedEarly is stored as "started", not under its own name.
const char* overrideName(Override o) {
  switch (o) {
    case Override::Stopped:
      return "stopped";
    case Override::StartedEarly:
      return "started";
    case Override::None:
      break;
  }
  return "none";
}

// Text other than the two names gives None without an error, so a new override needs its word in
// both functions to survive a save and a load.
Override overrideFromName(const std::string& s) {
  if (s == "stopped") return Override::Stopped;
  if (s == "started") return Override::StartedEarly;
  return Override::None;
}

State fromJsonOrThrow(const json::Value& v) {
  State s;
  // The counters come from the file and are not worked out from the highest ID present.
  s.nextUserId = v.at("nextUserId").get<std::int64_t>();
  s.nextActivityId = v.at("nextActivityId").get<std::int64_t>();
  s.nextFieldId = v.at("nextFieldId").get<std::int64_t>();
  s.nextOptionId = v.at("nextOptionId").get<std::int64_t>();
  s.nextOrderId = v.at("nextOrderId").get<std::int64_t>();
  for (const json::Value& u : v.at("users")) {
    // Filled by position as well; four of the five values are strings, so a wrong order would go
    // unnoticed by the compiler.
    s.users.push_back({u.at("id").get<std::int64_t>(), u.at("nickname").get<std::string>(),
                       u.at("phone").get<std::string>(), u.at("openId").get<std::string>(),
                       u.at("userKey").get<std::string>()});
  }
  // Tokens are the keys of an object, unlike users, activities and sign-ups, which are arrays.
  for (const auto& [token, id] : v.at("tokens").items()) s.tokens[token] = id.get<std::int64_t>();
  for (const json::Value& j : v.at("activities")) {
    Activity a;
    a.id = j.at("id").get<std::int64_t>();
    a.key = j.at("key").get<std::string>();
    a.ownerId = j.at("ownerId").get<std::int64_t>();
    a.config = j.at("config");
    // The config is kept as raw JSON, so its kind is checked here and a wrong one fails the load
    // instead of surfacing in later use. The exception takes the same way out as a missing member.
    if (!a.config.is_object()) throw std::runtime_error("activity config is not an object");
    for (const json::Value& g : j.at("groups")) {
      Group group{g.at("id").get<std::int64_t>(), g.at("name").get<std::string>(), {}};
      for (const json::Value& f : g.at("fields")) group.fields.push_back(fieldFromJson(f));
      a.groups.push_back(std::move(group));
    }
    // Copied as they stand, whatever kind of JSON they hold.
    a.clockIn = j.at("clockIn");
    a.chargeItems = j.at("chargeItems");
    a.override = overrideFromName(j.at("override").get<std::string>());
    a.signNum = j.at("signNum").get<std::int64_t>();
    a.browseNum = j.at("browseNum").get<std::int64_t>();
    a.nextSignIndex = j.at("nextSignIndex").get<std::int64_t>();
    a.addTime = j.at("addTime").get<std::string>();
    // std::move is only a cast, so a.id is still intact when it is used as the key. If two entries
    // share an ID, the later one replaces the earlier; sign-ups below behave the same way.
    s.activities[a.id] = std::move(a);
  }
  for (const json::Value& j : v.at("signUps")) {
    SignUp r;
    r.id = j.at("id").get<std::int64_t>();
    r.activityId = j.at("activityId").get<std::int64_t>();
    r.userId = j.at("userId").get<std::int64_t>();
    r.nickname = j.at("nickname").get<std::string>();
    r.name = j.at("name").get<std::string>();
    r.index = j.at("index").get<std::int64_t>();
    r.addTime = j.at("addTime").get<std::string>();
    r.signInfo = j.at("signInfo").get<std::string>();
    s.signUps[r.id] = std::move(r);
  }
  return s;
}

}  // namespace

json::Value stateToJson(const State& s) {
  json::Value users = json::Value::array();
  for (const User& u : s.users) {
    users.push_back({{"id", u.id},
                     {"nickname", u.nickname},
                     {"phone", u.phone},
                     {"openId", u.openId},
                     {"userKey", u.userKey}});
  }
  // With no logins this gives {} and not null.
  json::Value tokens = json::Value::object();
  for (const auto& [token, id] : s.tokens) tokens[token] = id;
  json::Value activities = json::Value::array();
  // The map key is not written, because the reader rebuilds it from the activity's own id. The two
  // must therefore be equal; the same goes for sign-ups.
  for (const auto& [id, a] : s.activities) {
    json::Value groups = json::Value::array();
    for (const Group& g : a.groups) {
      json::Value fields = json::Value::array();
      for (const Field& f : g.fields) fields.push_back(fieldToJson(f));
      groups.push_back({{"id", g.id}, {"name", g.name}, {"fields", fields}});
    }
    activities.push_back({{"id", a.id},
                          {"key", a.key},
                          {"ownerId", a.ownerId},
                          {"config", a.config},
                          {"groups", groups},
                          {"clockIn", a.clockIn},
                          {"chargeItems", a.chargeItems},
                          {"override", overrideName(a.override)},
                          {"signNum", a.signNum},
                          {"browseNum", a.browseNum},
                          {"nextSignIndex", a.nextSignIndex},
                          {"addTime", a.addTime}});
  }
  json::Value signUps = json::Value::array();
  for (const auto& [id, r] : s.signUps) {
    signUps.push_back({{"id", r.id},
                       {"activityId", r.activityId},
                       {"userId", r.userId},
                       {"nickname", r.nickname},
                       {"name", r.name},
                       {"index", r.index},
                       {"addTime", r.addTime},
                       {"signInfo", r.signInfo}});
  }
  return {{"format", "brivon-sandbox/1"},
          {"nextUserId", s.nextUserId},
          {"nextActivityId", s.nextActivityId},
          {"nextFieldId", s.nextFieldId},
          {"nextOptionId", s.nextOptionId},
          {"nextOrderId", s.nextOrderId},
          {"users", users},
          {"tokens", tokens},
          {"activities", activities},
          {"signUps", signUps}};
}

Result<State> stateFromJson(const json::Value& v) {
  // The file is our own; a hand-edited one that lacks a member or has the
  // wrong type is reported, not half-loaded.
  try {
    return fromJsonOrThrow(v);
  } catch (const std::exception& e) {
    // The exception's text is appended to help find the bad member in the file.
    return Error{std::string("数据文件格式错误: ") + e.what()};
  }
}

Result<State> loadState(const std::string& path) {
  std::error_code ec;
  // A first run has no data file and starts from a default State.
  if (!std::filesystem::exists(path, ec)) return State{};
  auto text = platform::readFile(path);
  if (!text) return text.error();
  auto parsed = json::parseDocument(*text);
  // Text such as "{" stops here. Valid JSON that lacks a counter passes and is refused by
  // stateFromJson with the other message, so the two causes can be told apart.
  if (!parsed) return wrap("数据文件不是有效的JSON: ", parsed.error());
  // Keep integer kinds: the ID counters and IDs are read as integers.
  return stateFromJson(json::Value(json::toValue(*parsed)));
}

// Takes text that is already serialised and writes it unchanged. Mode 0600 limits the file to its
// owner, since it holds login tokens and phone numbers.
Status saveState(const std::string& path, const std::string& text) {
  return platform::writeFileAtomic(path, text, 0600);
}

}  // namespace brivon::sandbox
