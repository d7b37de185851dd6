// Form, sign-up and code endpoints.
#include <algorithm>

#include "sandbox/backend.h"
#include "sandbox/body_reader.h"
#include "sandbox/clock.h"
#include "sandbox/form.h"

namespace brivon::sandbox {
namespace {

// The most records one page of the sign-up list holds (sign-del asks 200).
constexpr std::int64_t kMaxPageSize = 200;

json::Value signUpJson(const SignUp& s) {
  return {{"id", s.id},
          {"activity_id", s.activityId},
          {"user_id", s.userId},
          {"nickname", s.nickname},
          {"name", s.name},
          {"sign_index", s.index},
          {"add_time", s.addTime},
          {"sign_info", s.signInfo}};
}

}  // namespace

Envelope Backend::replaceGroups(const User& u, const json::Value& body, bool& changed) {
  BodyReader r(body);
  auto id = r.integer("id");
  const json::Value* signList = r.member("signList");
  if (!r.ok()) return Envelope::fail(r.error());
  Envelope refusal;
  Activity* a = ownedActivity(u, *id, refusal);
  if (a == nullptr) return refusal;
  IdCounters ids = IdCounters::of(state_);
  std::vector<Group> groups;
  if (signList != nullptr) {
    groups = readGroups(*signList, a->groups, IdRule::KeepKnown, ids, r);
    if (!r.ok()) return Envelope::fail(r.error());
  }
  a->groups = std::move(groups);
  ids.commit(state_);
  changed = true;
  return Envelope::success(true);
}

Envelope Backend::updateSignList(const User& u, const json::Value& body, bool& changed) {
  BodyReader r(body);
  auto id = r.integer("id");
  const json::Value* signList = r.member("signList");
  if (signList == nullptr) r.fail("缺少参数: signList");
  if (!r.ok()) return Envelope::fail(r.error());
  Envelope refusal;
  Activity* a = ownedActivity(u, *id, refusal);
  if (a == nullptr) return refusal;
  IdCounters ids = IdCounters::of(state_);
  std::vector<Group> groups = readGroups(*signList, a->groups, IdRule::Rewrite, ids, r);
  if (!r.ok()) return Envelope::fail(r.error());
  a->groups = std::move(groups);
  ids.commit(state_);
  changed = true;
  return Envelope::success(true);
}

Envelope Backend::signListMore(const User& u, const json::Value& body, bool&) {
  BodyReader r(body);
  auto id = r.integer("activityId");
  const std::int64_t page = std::max<std::int64_t>(1, r.integer("pageNum", false).value_or(1));
  std::int64_t size = r.integer("pageSize", false).value_or(20);
  r.integer("signShowType", false);
  if (!r.ok()) return Envelope::fail(r.error());
  Envelope refusal;
  Activity* a = ownedActivity(u, *id, refusal);
  if (a == nullptr) return refusal;
  if (size <= 0) size = 20;
  size = std::min(size, kMaxPageSize);

  std::vector<const SignUp*> records;
  for (const auto& [order, s] : state_.signUps) {
    if (s.activityId == a->id) records.push_back(&s);
  }
  std::sort(records.begin(), records.end(),
            [](const SignUp* x, const SignUp* y) { return x->index < y->index; });
  json::Value list = json::Value::array();
  const auto total = static_cast<std::int64_t>(records.size());
  for (std::int64_t i = (page - 1) * size; i < total && i < page * size; ++i) {
    list.push_back(signUpJson(*records[static_cast<std::size_t>(i)]));
  }
  json::Value pageInfo = {{"list", list}, {"total", total}, {"pageNum", page}, {"pageSize", size}};
  return Envelope::success({{"pageInfo", pageInfo}, {"fieldList", fieldListJson(*a)}});
}

Envelope Backend::sign(const User& u, const json::Value& body, bool& changed) {
  BodyReader r(body);
  auto id = r.integer("activityId");
  auto signInfo = r.text("signInfo");
  auto name = r.text("name", false);
  r.integer("joinNum", false);
  r.integer("generalCheckTimes", false);
  r.text("fmSignListId", false);
  r.text("listGroupName", false);
  if (!r.ok()) return Envelope::fail(r.error());
  Envelope refusal;
  Activity* a = ownedActivity(u, *id, refusal);
  if (a == nullptr) return refusal;
  if (fmStatusAt(*a, nowText()) == "2") return Envelope::fail("活动已结束，无法报名");
  auto answers = json::parse(*signInfo);
  if (!answers || !answers->is_array())
    return Envelope::fail("报名数据格式错误: signInfo 应为数组的JSON文本");

  SignUp s;
  s.id = state_.nextOrderId++;
  s.activityId = a->id;
  s.userId = u.id;
  s.nickname = u.nickname;
  s.name = name.value_or("");
  s.index = a->nextSignIndex++;
  s.addTime = nowText();
  s.signInfo = *signInfo;
  ++a->signNum;
  state_.signUps[s.id] = s;
  changed = true;
  return Envelope::success({{"id", s.id}, {"sign_index", s.index}});
}

Envelope Backend::signDel(const User& u, const json::Value& body, bool& changed) {
  BodyReader r(body);
  auto activityId = r.integer("activityId");
  auto orderId = r.integer("id");
  auto userId = r.integer("userId", false);
  r.text("updateName", false);
  if (!r.ok()) return Envelope::fail(r.error());
  Envelope refusal;
  Activity* a = ownedActivity(u, *activityId, refusal);
  if (a == nullptr) return refusal;
  auto it = state_.signUps.find(*orderId);
  if (it == state_.signUps.end() || it->second.activityId != a->id) {
    return Envelope::fail("报名记录不存在");
  }
  if (userId && *userId != it->second.userId) return Envelope::fail("报名记录与用户不符");
  state_.signUps.erase(it);
  --a->signNum;
  changed = true;
  return Envelope::success(true);
}

Envelope Backend::clearSignUps(const User& u, const json::Value& body, bool& changed) {
  BodyReader r(body);
  auto id = r.integer("activityId");
  if (!r.ok()) return Envelope::fail(r.error());
  Envelope refusal;
  Activity* a = ownedActivity(u, *id, refusal);
  if (a == nullptr) return refusal;
  std::erase_if(state_.signUps,
                [&](const auto& entry) { return entry.second.activityId == a->id; });
  a->signNum = 0;
  changed = true;
  return Envelope::success(true);
}

Envelope Backend::activityCode(const User& u, const json::Value& body, bool&) {
  BodyReader r(body);
  auto id = r.integerOrDigits("activityId");
  r.text("page", false);
  r.text("scene", false);
  if (!r.ok()) return Envelope::fail(r.error());
  Envelope refusal;
  Activity* a = ownedActivity(u, *id, refusal);
  if (a == nullptr) return refusal;
  // A path under the image host; the sandbox serves it (GET /code/...).
  return Envelope::success({{"smallCode", "code/" + a->key + ".png"}});
}

}  // namespace brivon::sandbox
