// Form and sign-up endpoints.
#include <algorithm>

#include "sandbox/backend_endpoints.h"
#include "sandbox/clock.h"
#include "sandbox/form.h"

namespace brivon::sandbox::endpoints {
namespace {

// The most records one page of the sign-up list holds (sign-del asks 200).
constexpr std::int64_t kMaxPageSize = 200;

// sign_info goes out as the JSON text that was submitted, not as a parsed array.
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

// The value_or defaults here and in the other readers only fill the struct; the dispatcher checks
// the reader for errors before a handler sees the request.
ActivityKeyRequest ActivityKeyRequest::read(BodyReader& r) {
  return {r.text("activityKey").value_or("")};
}

ReplaceFormRequest ReplaceFormRequest::read(BodyReader& r) {
  ReplaceFormRequest q;
  q.activity = r.integer("id").value_or(0);
  // May stay nullptr: a request without a signList is valid here and empties the form.
  q.signList = r.member("signList");
  return q;
}

RewriteFormRequest RewriteFormRequest::read(BodyReader& r) {
  RewriteFormRequest q;
  q.activity = r.integer("id").value_or(0);
  q.signList = r.member("signList");
  // Unlike ReplaceFormRequest, a missing list is refused, which lets updateSignList dereference
  // the pointer unchecked.
  if (q.signList == nullptr) r.fail("缺少参数: signList");
  return q;
}

SignUpPageRequest SignUpPageRequest::read(BodyReader& r) {
  SignUpPageRequest q;
  q.activity = r.integer("activityId").value_or(0);
  q.page = std::max<std::int64_t>(1, r.integer("pageNum", false).value_or(1));
  // Passed on as sent; signListMore brings it into range.
  q.size = r.integer("pageSize", false).value_or(20);
  // The value is dropped; reading it only lets the reader check its type.
  r.integer("signShowType", false);
  return q;
}

SignRequest SignRequest::read(BodyReader& r) {
  SignRequest q;
  q.activity = r.integer("activityId").value_or(0);
  // Kept as text and parsed later by sign, so the stored answers are exactly what was sent.
  q.signInfo = r.text("signInfo").value_or("");
  q.name = r.text("name", false).value_or("");
  r.integer("joinNum", false);
  r.integer("generalCheckTimes", false);
  r.text("fmSignListId", false);
  r.text("listGroupName", false);
  return q;
}

SignDelRequest SignDelRequest::read(BodyReader& r) {
  SignDelRequest q;
  q.activity = r.integer("activityId").value_or(0);
  q.orderId = r.integer("id").value_or(0);
  // Stays optional, so signDel can tell a missing user id from a given one.
  q.userId = r.integer("userId", false);
  r.text("updateName", false);
  return q;
}

Envelope listItems(State&, const User&, Activity& a, const ActivityKeyRequest&) {
  return Envelope::success(fieldListJson(a));
}

// Groups and id counters are worked on as local copies and stored only once the whole list has
// been read, so a refused list changes neither the activity nor the counters.
Envelope replaceGroups(State& s, const User&, Activity& a, const ReplaceFormRequest& q) {
  IdCounters ids = IdCounters::of(s);
  std::vector<Group> groups;
  if (q.signList != nullptr) {
    BodyReader problems(*q.signList);
    groups = readGroups(*q.signList, a.groups, IdRule::KeepKnown, ids, problems);
    if (!problems.ok()) return Envelope::fail(problems.error());
  }
  a.groups = std::move(groups);
  ids.commit(s);
  return Envelope::success(true);
}

Envelope updateSignList(State& s, const User&, Activity& a, const RewriteFormRequest& q) {
  IdCounters ids = IdCounters::of(s);
  BodyReader problems(*q.signList);
  std::vector<Group> groups = readGroups(*q.signList, a.groups, IdRule::Rewrite, ids, problems);
  if (!problems.ok()) return Envelope::fail(problems.error());
  a.groups = std::move(groups);
  ids.commit(s);
  return Envelope::success(true);
}

Envelope signListMore(State& s, const User&, Activity& a, const SignUpPageRequest& q) {
  const std::int64_t page = q.page;
  std::int64_t size = q.size;
  // Zero or less becomes 20, and 500 becomes 200. The answer reports the adjusted size.
  if (size <= 0) size = 20;
  size = std::min(size, kMaxPageSize);

  // Pointers into s.signUps, which spare copying the records; they hold because nothing here
  // changes the map.
  std::vector<const SignUp*> records;
  for (const auto& [order, signUp] : s.signUps) {
    if (signUp.activityId == a.id) records.push_back(&signUp);
  }
  std::sort(records.begin(), records.end(),
            [](const SignUp* x, const SignUp* y) { return x->index < y->index; });
  json::Value list = json::Value::array();
  const auto total = static_cast<std::int64_t>(records.size());
  // With 45 records and size 20, page 2 covers positions 20 to 39, page 3 covers 40 to 44, and
  // page 4 starts past the end and gives an empty list.
  for (std::int64_t i = (page - 1) * size; i < total && i < page * size; ++i) {
    list.push_back(signUpJson(*records[static_cast<std::size_t>(i)]));
  }
  json::Value pageInfo = {{"list", list}, {"total", total}, {"pageNum", page}, {"pageSize", size}};
  return Envelope::success({{"pageInfo", pageInfo}, {"fieldList", fieldListJson(a)}});
}

// All checks come before the counters are touched, so a refused sign-up uses up no order id or
// index. Only status "2" is refused.
Envelope sign(State& s, const User& caller, Activity& a, const SignRequest& q) {
  if (fmStatusAt(a, nowText()) == "2") return Envelope::fail("活动已结束，无法报名");
  auto answers = json::parse(q.signInfo);
  if (!answers || !answers->is_array())
    return Envelope::fail("报名数据格式错误: signInfo 应为数组的JSON文本");

  SignUp signUp;
  signUp.id = s.nextOrderId++;
  signUp.activityId = a.id;
  signUp.userId = caller.id;
  signUp.nickname = caller.nickname;
  signUp.name = q.name;
  // Deleting sign-ups does not lower this counter: if index 3 is deleted, the next sign-up still
  // gets 4.
  signUp.index = a.nextSignIndex++;
  signUp.addTime = nowText();
  signUp.signInfo = q.signInfo;
  // A separate count of this activity's records in s.signUps; signDel and clearSignUps must keep
  // it in step.
  ++a.signNum;
  s.signUps[signUp.id] = signUp;
  return Envelope::success({{"id", signUp.id}, {"sign_index", signUp.index}});
}

Envelope signDel(State& s, const User&, Activity& a, const SignDelRequest& q) {
  auto it = s.signUps.find(q.orderId);
  // A record of another activity gets the same answer as one that does not exist.
  if (it == s.signUps.end() || it->second.activityId != a.id) {
    return Envelope::fail("报名记录不存在");
  }
  if (q.userId && *q.userId != it->second.userId) return Envelope::fail("报名记录与用户不符");
  s.signUps.erase(it);
  --a.signNum;
  return Envelope::success(true);
}

Envelope clearSignUps(State& s, const User&, Activity& a, const ActivityIdRequest&) {
  // Goes through the sign-ups of all activities. nextSignIndex is left alone, so numbering
  // continues afterwards.
  std::erase_if(s.signUps, [&](const auto& entry) { return entry.second.activityId == a.id; });
  a.signNum = 0;
  return Envelope::success(true);
}

}  // namespace brivon::sandbox::endpoints
