// Activity endpoints: create/update, detail, list, delete, state control,
// clock-in settings and the code image.
#include <algorithm>
#include <set>
#include <vector>

#include "sandbox/domain/backend_endpoints.h"
#include "sandbox/domain/clock.h"
#include "sandbox/domain/form.h"
#include "sandbox/domain/random.h"
#include "sandbox/domain/state_index.h"

namespace brivon::sandbox::endpoints {
namespace {

// Activities of this type return clockInfo in their detail, and only they accept updateClockIn.
constexpr std::int64_t kClockInType = 109;
// Given to a new activity whose request has no activityType or a null one.
constexpr std::int64_t kDefaultType = 106;

// Members of the configuration that must be integers when present.
constexpr const char* kIntegerKeys[] = {
    "activityType",       "activityMode",   "activityBigType",
    "is_it_over",         "signStatus",     "signInfoStatus",
    "copyStatus",         "shareStatus",    "multipleActivitiesStatus",
    "removeSignStatus",   "updateSignInfo", "userIfDel",
    "adminIfDel",         "isTemplate",     "commentStatus",
    "giftStatus",         "paymentSwitch",  "rebateSwitch",
    "verificationSwitch", "createSource",   "isAiCreated"};
constexpr const char* kTextKeys[] = {"name", "beginTime", "endTime", "content", "confirmWord"};
constexpr const char* kListKeys[] = {"projectVos", "goods", "modular"};

// Keys the sandbox keeps itself; a request's values for them (an update
// sends the whole detail back) do not overwrite the configuration.
const std::set<std::string>& serverKeys() {
  // Some of these have fields of their own in Activity: updateActivity reads signList, fmClockIn
  // and fmActivityChargeItemVOS separately, and detailJson writes its values over the copied
  // configuration. A new member that detailJson computes belongs here too, or an update that sends
  // the detail back would store it.
  static const std::set<std::string> kKeys = {"id",        "activityKey",
                                              "signNum",   "browseNum",
                                              "userId",    "fmStatus",
                                              "nickname",  "publisher",
                                              "appid",     "qrCodeImg",
                                              "is_draft",  "signList",
                                              "fmClockIn", "fmActivityChargeItemVOS",
                                              "clockInfo"};
  return kKeys;
}

// A missing member and one that is not a string both give empty text.
std::string text(const json::Value& config, const char* key) {
  auto it = config.find(key);
  return it != config.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Zero stands for a missing member as well as for one without an integral value.
std::int64_t integer(const json::Value& config, const char* key) {
  auto it = config.find(key);
  if (it == config.end()) return 0;
  return integralValue(*it).value_or(0);
}

// The checks the service makes on an activity's configuration.
std::string configProblem(const json::Value& config) {
  // Checks the merged configuration, not just the request, so a partial update is judged together
  // with the stored values. An empty result means no problem.
  BodyReader r(config);
  for (const char* k : kIntegerKeys) r.integer(k, false);
  for (const char* k : kTextKeys) r.text(k, false);
  for (const char* k : kListKeys) {
    if (const json::Value* v = r.member(k); v != nullptr && !v->is_array()) {
      r.fail(std::string("参数类型错误: ") + k + " 应为数组");
    }
  }
  // Type errors are reported first; otherwise a numeric name would read as empty text below and
  // get the message for a missing name.
  if (!r.ok()) return r.error();
  if (text(config, "name").empty()) return "活动名称不能为空";
  const std::string begin = text(config, "beginTime"), end = text(config, "endTime");
  if (!isDateTimeText(begin) || !isDateTimeText(end)) {
    return "活动时间格式错误，应为 2026-05-27 00:00:00";
  }
  // Comparing text works because both passed the format check and the format runs from year to
  // second: "2026-05-27 00:00:00" sorts before "2026-06-01 00:00:00". Equal times are accepted.
  if (end < begin) return "结束时间不能早于开始时间";
  return {};
}

// The result points into s.users and holds only until that vector changes. detailJson shows an
// empty nickname when there is no such user.
const User* findUser(const State& s, std::int64_t id) {
  for (const User& u : s.users) {
    if (u.id == id) return &u;
  }
  return nullptr;
}

json::Value detailJson(const Activity& a, const State& s, const std::string& now) {
  // Starts from a copy of the configuration and sets the server's members over it, so theirs win
  // where a key occurs in both.
  json::Value d = a.config;
  const User* owner = findUser(s, a.ownerId);
  const std::string nickname = owner != nullptr ? owner->nickname : "";
  if (!d.contains("content")) d["content"] = "";
  d["id"] = a.id;
  d["activityKey"] = a.key;
  d["signNum"] = a.signNum;
  d["browseNum"] = a.browseNum;
  d["publisher"] = nickname;
  d["nickname"] = nickname;
  d["appid"] = "";
  d["qrCodeImg"] = "code/" + a.key + ".png";
  d["fmStatus"] = fmStatusAt(a, now);
  d["is_draft"] = 2;
  d["userId"] = a.ownerId;
  json::Value groups = json::Value::array();
  for (const Group& g : a.groups) groups.push_back(groupJson(g, a.id));
  d["signList"] = groups;
  d["fmActivityChargeItemVOS"] = a.chargeItems;
  return d;
}

// `now` is passed in so that every row of one list is judged at the same moment.
json::Value listItemJson(const Activity& a, const std::string& now) {
  return {{"id", a.id},
          {"name", text(a.config, "name")},
          {"activity_key", a.key},
          {"activity_type", integer(a.config, "activityType")},
          {"begin_time", text(a.config, "beginTime")},
          {"end_time", text(a.config, "endTime")},
          {"sign_num", a.signNum},
          {"browse_num", a.browseNum},
          {"active_state", listStateOf(fmStatusAt(a, now))},
          {"add_time", a.addTime},
          {"activity_type_name", ""}};
}

}  // namespace

ActivityIdRequest ActivityIdRequest::read(BodyReader& r) {
  return {r.integer("activityId").value_or(0)};
}

IdRequest IdRequest::read(BodyReader& r) { return {r.integer("id").value_or(0)}; }

UpdateActivityRequest UpdateActivityRequest::read(BodyReader& r) {
  UpdateActivityRequest q;
  // Left empty when the request has no id; the dispatcher then passes no activity, and
  // updateActivity creates one.
  if (auto id = r.integer("id", false)) q.activity = *id;
  // Borrowed, not copied: the request must not outlive the body it was read from.
  q.body = &r.body();
  return q;
}

CreateListRequest CreateListRequest::read(BodyReader& r) {
  CreateListRequest q;
  q.page = std::max<std::int64_t>(1, r.integer("pageNum", false).value_or(1));
  // The raw size; createList replaces values of zero or less and caps large ones.
  q.size = r.integer("pageSize", false).value_or(10);
  q.recordType = r.integer("recordType", false).value_or(1);
  q.state = r.integer("activeState", false).value_or(0);
  return q;
}

StopRequest StopRequest::read(BodyReader& r) {
  StopRequest q;
  q.activity = r.integer("id").value_or(0);
  q.userId = r.integer("userId", false);
  // Read for its type check alone; stop does not use the value.
  r.integer("is_it_over", false);
  return q;
}

RestartRequest RestartRequest::read(BodyReader& r) {
  RestartRequest q;
  q.activity = r.integer("id").value_or(0);
  q.beginTime = r.text("beginTime").value_or("");
  q.endTime = r.text("endTime").value_or("");
  return q;
}

ClockInRequest ClockInRequest::read(BodyReader& r) {
  ClockInRequest q;
  q.activity = r.integer("id").value_or(0);
  // nullptr when missing; updateClockIn refuses that itself, after its check of the activity type.
  q.clockIn = r.member("fmClockIn");
  return q;
}

CodeRequest CodeRequest::read(BodyReader& r) {
  CodeRequest q;
  q.activity = r.integerOrDigits("activityId").value_or(0);
  r.text("page", false);
  r.text("scene", false);
  return q;
}

// Works in two phases. Everything is first read and checked in locals, where any refusal leaves
// the state as it was; from the declaration of `created` on, nothing is refused and the results
// are stored. A new check belongs in the first phase.
Envelope updateActivity(State& s, const User& caller, Activity* existing,
                        const UpdateActivityRequest& q) {
  const json::Value& body = *q.body;
  BodyReader r(body);
  json::Value config = existing != nullptr ? existing->config : json::Value::object();
  // Merges top-level members only: a key the body leaves out keeps its stored value, while a
  // nested object is replaced whole.
  for (const auto& [key, value] : body.items()) {
    if (serverKeys().count(key) == 0) config[key] = value;
  }
  if (existing == nullptr &&
      (!config.contains("activityType") || config["activityType"].is_null())) {
    config["activityType"] = kDefaultType;
  }
  if (std::string problem = configProblem(config); !problem.empty()) {
    return Envelope::fail(problem);
  }

  const json::Value* clockIn = r.member("fmClockIn");
  if (clockIn != nullptr && !clockIn->is_object()) {
    return Envelope::fail("参数类型错误: fmClockIn 应为对象");
  }
  const json::Value* charges = r.member("fmActivityChargeItemVOS");
  if (charges != nullptr && !charges->is_array()) {
    return Envelope::fail("参数类型错误: fmActivityChargeItemVOS 应为数组");
  }
  // New ids are drawn from this copy and reach the state only through commit, so a refused form
  // uses none up.
  IdCounters ids = IdCounters::of(s);
  // Without a signList the current groups stay, unlike in replaceGroups, where a missing list
  // clears them.
  std::vector<Group> groups = existing != nullptr ? existing->groups : std::vector<Group>{};
  if (const json::Value* signList = r.member("signList")) {
    groups = readGroups(*signList, groups, IdRule::KeepKnown, ids, r);
    if (!r.ok()) return Envelope::fail(r.error());
  }

  Activity created;
  // Lets create and update share the assignments below; for a create they fill the local, which
  // joins the state at the end.
  Activity& a = existing != nullptr ? *existing : created;
  // Id, key, owner and creation time are set once; updates leave them alone.
  if (existing == nullptr) {
    a.id = s.nextActivityId++;
    a.key = randomHex(8);
    a.ownerId = caller.id;
    a.addTime = nowText();
  }
  a.config = std::move(config);
  a.groups = std::move(groups);
  // Testing the body separates a missing member, which keeps the stored settings, from one that is
  // present but has no value in `clockIn`, which clears them.
  if (body.contains("fmClockIn")) a.clockIn = clockIn != nullptr ? *clockIn : json::Value();
  if (body.contains("fmActivityChargeItemVOS")) {
    a.chargeItems = charges != nullptr ? *charges : json::Value::array();
  }
  ids.commit(s);
  // Read before the move below, since `a` may refer to `created`.
  const std::int64_t resultId = a.id;
  // Added through addActivity rather than straight into the map, because createList finds a user's
  // activities through s.owned.
  if (existing == nullptr) addActivity(s, std::move(created));
  return Envelope::success(resultId);
}

Envelope detail(State& s, const User&, Activity& a, const ActivityIdRequest&) {
  json::Value groups = json::Value::array();
  for (const Group& g : a.groups) groups.push_back(groupJson(g, a.id));
  // The form goes out twice: inside activityDetail and next to it.
  json::Value data = {{"activityDetail", detailJson(a, s, nowText())}, {"signList", groups}};
  if (integer(a.config, "activityType") == kClockInType) {
    // An activity whose settings were never stored gets an empty object instead of null.
    data["clockInfo"] = a.clockIn.is_object() ? a.clockIn : json::Value::object();
  }
  return Envelope::success(std::move(data));
}

Envelope deleteActivity(State& s, const User&, Activity& a, const ActivityIdRequest&) {
  removeActivity(s, a.id);  // `a` is gone from here on
  return Envelope::success(true);
}

Envelope createList(State& s, const User& caller, const CreateListRequest& q) {
  if (q.recordType != 1 && q.recordType != 4) return Envelope::fail("不支持的列表类型");
  const std::int64_t page = q.page;
  std::int64_t size = q.size;
  if (size <= 0) size = 10;
  size = std::min<std::int64_t>(size, 100);

  // The caller's own activities or those they signed up for, newest
  // first. A page of the caller's own costs its size; with a state to
  // match, or for those signed up for, the caller's activities are looked
  // at, never everyone's.
  static const std::vector<std::int64_t> kNone;
  // Uses find, as operator[] would add an empty entry for a caller who owns nothing. kNone is
  // static so that `mine` has something lasting to refer to.
  auto owned = s.owned.find(caller.id);
  const std::vector<std::int64_t>& mine = owned == s.owned.end() ? kNone : owned->second;
  std::vector<std::int64_t> picked;  // newest first, when not simply `mine`
  // Nothing to filter, so `mine` can be indexed directly without copying it. A state of zero or
  // less means any state.
  const bool simple = q.recordType == 1 && q.state <= 0;
  const std::string now = nowText();
  if (q.recordType == 1 && !simple) {
    picked.assign(mine.rbegin(), mine.rend());
  } else if (auto joined = s.joined.find(caller.id);
             q.recordType == 4 && joined != s.joined.end()) {
    for (auto it = joined->second.rbegin(); it != joined->second.rend(); ++it) {
      // Skips sign-ups whose activity no longer exists; the at() calls below would throw on such
      // an id.
      if (s.activities.count(it->first) != 0) picked.push_back(it->first);
    }
  }
  if (q.state > 0) {
    std::erase_if(picked, [&](std::int64_t id) {
      return listStateOf(fmStatusAt(s.activities.at(id), now)) != std::to_string(q.state);
    });
  }
  const auto total = static_cast<std::int64_t>(simple ? mine.size() : picked.size());
  // `mine` is stored oldest first and read from the back: with five activities, position 0 is
  // mine[4]. `picked` is already newest first.
  auto idAt = [&](std::int64_t i) {
    return simple ? mine[static_cast<std::size_t>(total - 1 - i)] : picked[static_cast<std::size_t>(i)];
  };
  json::Value list = json::Value::array();
  // The division keeps a huge page number from overflowing the product. With 25 rows and size 10,
  // page 3 gives 2 > 2, false, so it starts at 20 and lists five rows; page 4 gives 3 > 2 and
  // starts at 25, so its list is empty.
  const std::int64_t first = page - 1 > total / size ? total : (page - 1) * size;
  for (std::int64_t i = first; i < total && i < first + size; ++i) {
    list.push_back(listItemJson(s.activities.at(idAt(i)), now));
  }
  return Envelope::success(
      {{"list", list}, {"total", total}, {"pageNum", page}, {"pageSize", size}});
}

Envelope stop(State&, const User& caller, Activity& a, const StopRequest& q) {
  // The user id is optional, but when sent it must be the caller's own.
  if (q.userId && *q.userId != caller.id) return Envelope::fail("无权操作该活动");
  if (fmStatusAt(a, nowText()) == "2") return Envelope::fail("活动已结束，无需提前结束");
  // The configured times stay as they are; only this mark records the stop, and restart removes
  // it.
  a.override = Override::Stopped;
  return Envelope::success(true);
}

Envelope start(State&, const User&, Activity& a, const IdRequest&) {
  const std::string status = fmStatusAt(a, nowText());
  if (status == "1") return Envelope::fail("活动已在进行中");
  // An ended activity needs new times, which only restart takes.
  if (status == "2") return Envelope::fail("活动已结束，请使用重启");
  a.override = Override::StartedEarly;
  return Envelope::success(true);
}

Envelope restart(State&, const User&, Activity& a, const RestartRequest& q) {
  if (!isDateTimeText(q.beginTime) || !isDateTimeText(q.endTime)) {
    return Envelope::fail("活动时间格式错误，应为 2026-05-27 00:00:00");
  }
  if (q.endTime < q.beginTime) return Envelope::fail("结束时间不能早于开始时间");
  // An end equal to the current second counts as past. The begin may lie in the past, which makes
  // the activity run at once.
  if (q.endTime <= nowText()) return Envelope::fail("结束时间已过，请指定新的结束时间");
  // Written without going through configProblem, so the checks above repeat its rules for times.
  a.config["beginTime"] = q.beginTime;
  a.config["endTime"] = q.endTime;
  // Drops the mark left by stop or start, so it no longer stands against the new times.
  a.override = Override::None;
  return Envelope::success(true);
}

Envelope updateClockIn(State&, const User&, Activity& a, const ClockInRequest& q) {
  if (integer(a.config, "activityType") != kClockInType) {
    return Envelope::fail("只有打卡活动可以设置打卡配置");
  }
  if (q.clockIn == nullptr || !q.clockIn->is_object()) return Envelope::fail("打卡配置格式错误");
  // Replaces the settings whole; members left out of the request are not kept.
  a.clockIn = *q.clockIn;
  return Envelope::success(true);
}

// The path must match the qrCodeImg that detailJson builds. The key in it is what
// Backend::codeTarget looks up.
Envelope activityCode(State&, const User&, Activity& a, const CodeRequest&) {
  // A path under the image host; the sandbox serves it (GET /code/...).
  return Envelope::success({{"smallCode", "code/" + a.key + ".png"}});
}

}  // namespace brivon::sandbox::endpoints
