// The backend's core: the table of endpoints and their dispatcher, login
// and saving.
#include "sandbox/domain/backend.h"

#include <string_view>
#include <variant>

#include "sandbox/domain/backend_endpoints.h"
#include "sandbox/domain/body_reader.h"
#include "sandbox/store/persist.h"
#include "sandbox/domain/random.h"
#include "sandbox/domain/state_index.h"

namespace brivon::sandbox {
namespace {

using namespace endpoints;

// Login attempts are not state worth keeping; the oldest are forgotten.
constexpr std::size_t kMaxScenes = 1000;

// What the dispatcher supplies before an endpoint's handler runs. Every
// endpoint needs a login; its handler receives the caller's user.
enum class Needs {
  Login,
  // The caller's own activity that the request names; otherwise the
  // refusal "活动不存在" or "无权操作该活动", and the handler does not run.
  OwnedActivity,
  // The same when the request names one; none (a create) when not.
  OwnedActivityIfNamed,
};

// Whether a success changes the state: then it is saved before it is
// answered, and a failure to save is the answer instead.
enum class Effect { Reads, Changes };

// The caller's own activity that `ref` names, or the refusal.
std::variant<Activity*, Envelope> ownedActivity(State& s, const User& caller,
                                                const ActivityRef& ref) {
  Activity* found = nullptr;
  if (const auto* id = std::get_if<std::int64_t>(&ref)) {
    auto it = s.activities.find(*id);
    if (it != s.activities.end()) found = &it->second;
  } else {
    for (auto& [id, a] : s.activities) {
      if (a.key == std::get<std::string>(ref)) {
        found = &a;
        break;
      }
    }
  }
  if (found == nullptr) return Envelope::fail("活动不存在");
  if (found->ownerId != caller.id) return Envelope::fail("无权操作该活动");
  return found;
}

// What a handler's parameters say it needs, and the request it reads:
//   Envelope (State&, const User&, const Request&)             Login
//   Envelope (State&, const User&, Activity&, const Request&)  OwnedActivity
//   Envelope (State&, const User&, Activity*, const Request&)  OwnedActivityIfNamed
template <class F>
struct HandlerOf;
template <class R>
struct HandlerOf<Envelope (*)(State&, const User&, const R&)> {
  using Request = R;
  static constexpr Needs kNeeds = Needs::Login;
};
template <class R>
struct HandlerOf<Envelope (*)(State&, const User&, Activity&, const R&)> {
  using Request = R;
  static constexpr Needs kNeeds = Needs::OwnedActivity;
};
template <class R>
struct HandlerOf<Envelope (*)(State&, const User&, Activity*, const R&)> {
  using Request = R;
  static constexpr Needs kNeeds = Needs::OwnedActivityIfNamed;
};

// Reads `handle`'s request from the body (a bad member is the refusal),
// supplies the activity it needs and runs it.
template <auto handle>
Envelope serve(State& s, const User& caller, const json::Value& body) {
  using Traits = HandlerOf<decltype(handle)>;
  BodyReader r(body);
  const auto request = Traits::Request::read(r);
  if (!r.ok()) return Envelope::fail(r.error());
  if constexpr (Traits::kNeeds == Needs::Login) {
    return handle(s, caller, request);
  } else if constexpr (Traits::kNeeds == Needs::OwnedActivity) {
    auto owned = ownedActivity(s, caller, request.activity);
    if (auto* refusal = std::get_if<Envelope>(&owned)) return std::move(*refusal);
    return handle(s, caller, *std::get<Activity*>(owned), request);
  } else {
    if (!request.activity) return handle(s, caller, nullptr, request);
    auto owned = ownedActivity(s, caller, *request.activity);
    if (auto* refusal = std::get_if<Envelope>(&owned)) return std::move(*refusal);
    return handle(s, caller, std::get<Activity*>(owned), request);
  }
}

using Serve = Envelope (*)(State& s, const User& caller, const json::Value& body);

// A handler with what its parameters need; `handler<f>` makes one.
struct Handler {
  Needs needs;
  Serve serve;
};
template <auto handle>
constexpr Handler handler{HandlerOf<decltype(handle)>::kNeeds, &serve<handle>};

struct Endpoint {
  // A row that declares needs its handler does not take does not compile.
  consteval Endpoint(std::string_view p, Needs n, Effect e, Handler h)
      : path(p), needs(n), effect(e), serve(h.serve) {
    if (n != h.needs) throw "the handler does not take what the endpoint needs";
  }

  std::string_view path;
  Needs needs;
  Effect effect;
  Serve serve;
};

// Every activity and mine endpoint. All are POST (the service answers 405
// to anything else before they are reached).
using enum Needs;
using enum Effect;
// clang-format off
constexpr Endpoint kEndpoints[] = {
    // path                              needs                 effect   handler
    {"/activity/updateActivity",         OwnedActivityIfNamed, Changes, handler<updateActivity>},
    {"/activity/activityDetail",         OwnedActivity,        Reads,   handler<detail>},
    {"/activity/activityListItems",      OwnedActivity,        Reads,   handler<listItems>},
    {"/activity/updateActivitySignList", OwnedActivity,        Changes, handler<replaceGroups>},
    {"/activity/updateSignList",         OwnedActivity,        Changes, handler<updateSignList>},
    {"/activity/updatefmClockIn",        OwnedActivity,        Changes, handler<updateClockIn>},
    {"/activity/earlyTermination",       OwnedActivity,        Changes, handler<stop>},
    {"/activity/startImmediately",       OwnedActivity,        Changes, handler<start>},
    {"/activity/restartActivity",        OwnedActivity,        Changes, handler<restart>},
    {"/activity/getSignListMore",        OwnedActivity,        Reads,   handler<signListMore>},
    {"/activity/sign",                   OwnedActivity,        Changes, handler<sign>},
    {"/activity/signDel",                OwnedActivity,        Changes, handler<signDel>},
    {"/activity/delSignOrder",           OwnedActivity,        Changes, handler<clearSignUps>},
    {"/activity/getActivityCode",        OwnedActivity,        Reads,   handler<activityCode>},
    {"/mine/getCreateList",              Login,                Reads,   handler<createList>},
    {"/mine/delActivity",                OwnedActivity,        Changes, handler<deleteActivity>},
};
// clang-format on

const Endpoint* findEndpoint(std::string_view path) {
  for (const Endpoint& e : kEndpoints) {
    if (e.path == path) return &e;
  }
  return nullptr;
}

}  // namespace

std::string Envelope::text() const {
  json::Value v = {{"status", status}, {"msg", msg}, {"data", data}};
  return json::write(v);
}

Backend::Backend(State initial, std::string dataFile, bool autoConfirm)
    : state_(std::move(initial)), autoConfirm_(autoConfirm), dataFile_(std::move(dataFile)) {
  indexState(state_);
}

bool Backend::hasEndpoint(const std::string& path) const { return findEndpoint(path) != nullptr; }

const User* Backend::userOf(const std::string& token) const {
  if (token.empty()) return nullptr;
  auto it = state_.tokens.find(token);
  if (it == state_.tokens.end()) return nullptr;
  for (const User& u : state_.users) {
    if (u.id == it->second) return &u;
  }
  return nullptr;
}

Envelope Backend::call(const std::string& path, const std::string& token, const json::Value& body) {
  const Endpoint* endpoint = findEndpoint(path);
  if (endpoint == nullptr) return Envelope::fail("接口不存在", 404);
  std::uint64_t version = 0;
  Envelope answer;
  {
    std::lock_guard<std::mutex> lock(mu_);
    const User* user = userOf(token);
    if (user == nullptr) return Envelope::fail("未登录或登录已过期，请重新登录", 401);
    if (!body.is_object()) return Envelope::fail("请求体应为JSON对象");
    // A copy: a handler that adds users would move the vector under it.
    const User caller = *user;
    answer = endpoint->serve(state_, caller, body);
    if (endpoint->effect == Reads || !answer.ok()) return answer;
    version = ++version_;
  }
  Envelope saved = persist(version);
  return saved.ok() ? answer : saved;
}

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
    current = version_;
  }
  Status s = saveState(dataFile_, text);
  if (!s.ok()) return Envelope::fail("保存数据失败: " + s.message(), 500);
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

std::string Backend::issueToken(const std::string& nickname) {
  const User* found = nullptr;
  for (const User& u : state_.users) {
    if (u.nickname == nickname) found = &u;
  }
  if (found == nullptr) {
    User u;
    u.id = state_.nextUserId++;
    u.nickname = nickname;
    u.phone = std::to_string(13800000000LL + u.id);
    u.openId = "sandbox-openid-" + std::to_string(u.id);
    u.userKey = randomHex(8);
    state_.users.push_back(u);
    found = &state_.users.back();
  }
  std::string token = randomHex(24);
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
  if (version != 0) {
    Envelope saved = persist(version);
    if (!saved.ok()) return saved;
  }
  return Envelope::success(std::move(data));
}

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
