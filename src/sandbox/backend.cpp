// The backend's core: dispatch, authorisation, login and saving.
#include "sandbox/backend.h"

#include "sandbox/persist.h"
#include "sandbox/random.h"

namespace brivon::sandbox {
namespace {

// Login attempts are not state worth keeping; the oldest are forgotten.
constexpr std::size_t kMaxScenes = 1000;

}  // namespace

std::string Envelope::text() const {
  json::Value v = {{"status", status}, {"msg", msg}, {"data", data}};
  return json::write(v);
}

Backend::Backend(State initial, std::string dataFile, bool autoConfirm)
    : state_(std::move(initial)), autoConfirm_(autoConfirm), dataFile_(std::move(dataFile)) {}

// The table is built once, on first use, and shared by hasEndpoint and call, so both accept the
// same paths.
const std::map<std::string, Backend::Handler>& Backend::endpoints() {
  static const std::map<std::string, Handler> kEndpoints = {
      {"/activity/updateActivity", &Backend::updateActivity},
      {"/activity/updateActivitySignList", &Backend::replaceGroups},
      {"/activity/activityDetail", &Backend::detail},
      {"/activity/activityListItems", &Backend::listItems},
      {"/mine/delActivity", &Backend::deleteActivity},
      {"/mine/getCreateList", &Backend::createList},
      {"/activity/earlyTermination", &Backend::stop},
      {"/activity/startImmediately", &Backend::start},
      {"/activity/restartActivity", &Backend::restart},
      {"/activity/updatefmClockIn", &Backend::updateClockIn},
      {"/activity/getSignListMore", &Backend::signListMore},
      {"/activity/updateSignList", &Backend::updateSignList},
      {"/activity/sign", &Backend::sign},
      {"/activity/signDel", &Backend::signDel},
      {"/activity/delSignOrder", &Backend::clearSignUps},
      {"/activity/getActivityCode", &Backend::activityCode},
  };
  return kEndpoints;
}

bool Backend::hasEndpoint(const std::string& path) const { return endpoints().count(path) > 0; }

// Goes from token to user id, then scans the users for that id. Callers must hold mu_ and keep it
// while they use the result, which points into state_.users. A token whose user is gone counts as
// no login.
const User* Backend::userOf(const std::string& token) const {
  if (token.empty()) return nullptr;
  auto it = state_.tokens.find(token);
  if (it == state_.tokens.end()) return nullptr;
  for (const User& u : state_.users) {
    if (u.id == it->second) return &u;
  }
  return nullptr;
}

// Existence is checked before ownership. `refusal` is written only when the result is nullptr; on
// success it is left as it was.
Activity* Backend::ownedActivity(const User& u, std::int64_t id, Envelope& refusal) {
  auto it = state_.activities.find(id);
  if (it == state_.activities.end()) {
    refusal = Envelope::fail("活动不存在");
    return nullptr;
  }
  if (it->second.ownerId != u.id) {
    refusal = Envelope::fail("无权操作该活动");
    return nullptr;
  }
  return &it->second;
}

// The refusals come in a fixed order: unknown path, then login, then body shape. The handler runs
// with mu_ held, so requests change the state one at a time.
Envelope Backend::call(const std::string& path, const std::string& token, const json::Value& body) {
  auto endpoint = endpoints().find(path);
  if (endpoint == endpoints().end()) return Envelope::fail("接口不存在", 404);
  std::uint64_t version = 0;
  Envelope result;
  {
    std::lock_guard<std::mutex> lock(mu_);
    const User* user = userOf(token);
    if (user == nullptr) return Envelope::fail("未登录或登录已过期，请重新登录", 401);
    if (!body.is_object()) return Envelope::fail("请求体应为JSON对象");
    // The handler reports through this flag whether the state needs saving; left false, the answer
    // goes out without touching the file.
    bool changed = false;
    // A copy: a handler that adds users would move the vector under it.
    const User caller = *user;
    result = (this->*(endpoint->second))(caller, body, changed);
    if (!changed) return result;
    // Taken under the same lock as the change, so any state serialised at this version or later
    // includes it.
    version = ++version_;
  }
  // Called after mu_ is released, because persist locks mu_ itself and a std::mutex cannot be
  // locked twice by one thread.
  Envelope saved = persist(version);
  return saved.ok() ? result : saved;
}

// Lock order is saveMu_, then mu_; callers must hold neither. Example: changes 5 and 6 are both
// waiting and the writer of 6 gets saveMu_ first. It saves version 6, and the writer of 5 then
// finds 6 >= 5 and returns without writing.
Envelope Backend::persist(std::uint64_t version) {
  if (dataFile_.empty()) return Envelope::success(nullptr);
  std::lock_guard<std::mutex> save(saveMu_);
  // Group commit: a writer that came later may already have saved a state
  // that includes this change.
  if (savedVersion_ >= version) return Envelope::success(nullptr);
  std::string text;
  std::uint64_t current = 0;
  {
    std::lock_guard<std::mutex> lock(mu_);
    text = json::write(stateToJson(state_));
    // Read under the same lock as the text, so the number matches what was serialised. The slow
    // file write then happens with mu_ free.
    current = version_;
  }
  Status s = saveState(dataFile_, text);
  if (!s.ok()) return Envelope::fail("保存数据失败: " + s.message(), 500);
  // Advanced only after a successful write; after a failure the next writer still sees its version
  // as unsaved.
  savedVersion_ = current;
  return Envelope::success(nullptr);
}

// ---- login ----

Envelope Backend::startLogin(const std::string& pageBase) {
  const std::string key = randomHex(16);
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (scenes_.size() >= kMaxScenes) scenes_.erase(scenes_.begin());
    scenes_[key] = Scene{};
  }
  return Envelope::success(
      {{"sceneKey", key}, {"qrCodeUrl", pageBase + "/cli/login/page?key=" + key}});
}

// Callers must hold mu_, and must raise version_ and persist afterwards, since this may add a user
// and does add a token. With several users of one nickname the last one is taken.
std::string Backend::issueToken(const std::string& nickname) {
  const User* found = nullptr;
  for (const User& u : state_.users) {
    if (u.nickname == nickname) found = &u;
  }
  if (found == nullptr) {
    User u;
    u.id = state_.nextUserId++;
    u.nickname = nickname;
    // Derived from the id, so users get different numbers: id 7 gives 13800000007.
    u.phone = std::to_string(13800000000LL + u.id);
    u.openId = "sandbox-openid-" + std::to_string(u.id);
    u.userKey = randomHex(8);
    state_.users.push_back(u);
    // Points at the stored element, not at the local `u`, which ends with this block.
    found = &state_.users.back();
  }
  std::string token = randomHex(24);
  // Earlier tokens of the same user stay in the map and keep working.
  state_.tokens[token] = found->id;
  return token;
}

Envelope Backend::loginStatus(const std::string& sceneKey) {
  std::uint64_t version = 0;
  json::Value data;
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = scenes_.find(sceneKey);
    if (it == scenes_.end()) return Envelope::fail("二维码不存在或已过期");
    Scene& scene = it->second;
    // Only the first poll of a scene confirms it; later polls find it confirmed and return the
    // same token.
    if (!scene.confirmed && autoConfirm_) {
      scene.confirmed = true;
      scene.token = issueToken(kDefaultNickname);
      version = ++version_;
    }
    if (!scene.confirmed) {
      return Envelope::success({{"status", "pending"}, {"token", ""}, {"msg", "等待扫码确认"}});
    }
    data = {{"status", "confirmed"}, {"token", scene.token}, {"msg", "登录成功"}};
  }
  // Zero means this call confirmed nothing, as a version taken from ++version_ starts at 1.
  if (version != 0) {
    Envelope saved = persist(version);
    if (!saved.ok()) return saved;
  }
  return Envelope::success(std::move(data));
}

// Confirming a scene twice returns true and keeps the first nickname and token. False means an
// unknown key or a failed save.
bool Backend::confirmLogin(const std::string& sceneKey, const std::string& nickname) {
  std::uint64_t version = 0;
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = scenes_.find(sceneKey);
    if (it == scenes_.end()) return false;
    if (it->second.confirmed) return true;
    it->second.confirmed = true;
    it->second.token = issueToken(nickname.empty() ? kDefaultNickname : nickname);
    version = ++version_;
  }
  return persist(version).ok();
}

Envelope Backend::userInfo(const std::string& token) {
  // Held until the answer is built, because `u` points into the state.
  std::lock_guard<std::mutex> lock(mu_);
  const User* u = userOf(token);
  if (u == nullptr) return Envelope::fail("未登录或登录已过期，请重新登录", 401);
  return Envelope::success({{"id", u->id},
                            {"nickname", u->nickname},
                            {"profilePhoto", ""},
                            {"phone", u->phone},
                            {"openId", u->openId},
                            {"userKey", u->userKey}});
}

// ---- inspection ----

json::Value Backend::snapshot() const {
  std::lock_guard<std::mutex> lock(mu_);
  return stateToJson(state_);
}

Envelope Backend::reset() {
  std::uint64_t version = 0;
  {
    std::lock_guard<std::mutex> lock(mu_);
    state_ = State{};
    scenes_.clear();
    // The counter goes on rather than restarting with the state; a restarted one could fall below
    // savedVersion_, and persist would skip the write.
    version = ++version_;
  }
  return persist(version);
}

std::optional<std::string> Backend::codeTarget(const std::string& activityKey) const {
  std::lock_guard<std::mutex> lock(mu_);
  for (const auto& [id, a] : state_.activities) {
    if (a.key == activityKey) {
      return "pages/brivonGroupDetails/brivonGroupDetails?id=" + std::to_string(id) + "&st=see";
    }
  }
  return std::nullopt;
}

}  // namespace brivon::sandbox
