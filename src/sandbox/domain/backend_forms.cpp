// Form and sign-up endpoints.
#include <algorithm>

#include "sandbox/domain/backend_endpoints.h"
#include "sandbox/domain/clock.h"
#include "sandbox/domain/form.h"
#include "sandbox/domain/state_index.h"

namespace brivon::sandbox::endpoints {
namespace {

// The most records one page of the sign-up list holds (sign-del asks 200).
constexpr std::int64_t kMaxPageSize = 200;

// The record as the sign-up list sends it. `sign_info` stays the JSON text the signer sent, not a
// parsed array.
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

ActivityKeyRequest ActivityKeyRequest::read(BodyReader& r) {
  return {r.text("activityKey").value_or("")};
}

ReplaceFormRequest ReplaceFormRequest::read(BodyReader& r) {
  ReplaceFormRequest q;
  q.activity = r.integer("id").value_or(0);
  q.signList = r.member("signList");
  return q;
}

RewriteFormRequest RewriteFormRequest::read(BodyReader& r) {
  RewriteFormRequest q;
  q.activity = r.integer("id").value_or(0);
  q.signList = r.member("signList");
  // A missing `signList` must be refused here, because `updateSignList` dereferences the pointer
  // without a check.
  if (q.signList == nullptr) r.fail("缺少参数: signList");
  return q;
}

SignUpPageRequest SignUpPageRequest::read(BodyReader& r) {
  SignUpPageRequest q;
  q.activity = r.integer("activityId").value_or(0);
  // A `pageNum` of 0 or -3 becomes 1, so the offset computed in `signListMore` cannot be negative.
  q.page = std::max<std::int64_t>(1, r.integer("pageNum", false).value_or(1));
  q.size = r.integer("pageSize", false).value_or(20);
  // The result is dropped: the member is read so that a mistyped value still refuses the request.
  // The unused reads in `SignRequest` and `SignDelRequest` do the same.
  r.integer("signShowType", false);
  return q;
}

SignRequest SignRequest::read(BodyReader& r) {
  SignRequest q;
  q.activity = r.integer("activityId").value_or(0);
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
  q.userId = r.integer("userId", false);
  r.text("updateName", false);
  return q;
}

Envelope listItems(State&, const User&, Activity& a, const ActivityKeyRequest&) {
  return Envelope::success(fieldListJson(a));
}

// Works on a copy of the ID counters and a separate group list. Both are written back after
// `readGroups` reports no problem, so a refusal leaves the old form and uses up no IDs. With no
// `signList`, the empty `groups` replaces the form.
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

// Follows the same steps as `replaceGroups` but under `IdRule::Rewrite`, and relies on `read`
// having refused a null `signList`.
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
  // A size of 0 gives 20 and 500 gives 200; `pageInfo` reports the size used, not the one asked
  // for.
  if (size <= 0) size = 20;
  size = std::min(size, kMaxPageSize);

  // The activity's own sign-ups, in order: a page costs its size.
  static const std::vector<std::int64_t> kNone;
  auto found = s.signOrder.find(a.id);
  const std::vector<std::int64_t>& orders = found == s.signOrder.end() ? kNone : found->second;
  json::Value list = json::Value::array();
  const auto total = static_cast<std::int64_t>(orders.size());
  // Dividing first keeps a huge page number from overflowing the product. With 5 sign-ups and size
  // 2, page 3 starts at 4 and holds one record; page 4 has 3 > 2, so it starts at 5 and is empty.
  const std::int64_t first = page - 1 > total / size ? total : (page - 1) * size;
  for (std::int64_t i = first; i < total && i < first + size; ++i) {
    // `at` throws for an ID missing from `signUps`, so `signOrder` and `signUps` have to change
    // together.
    list.push_back(signUpJson(s.signUps.at(orders[static_cast<std::size_t>(i)])));
  }
  json::Value pageInfo = {{"list", list}, {"total", total}, {"pageNum", page}, {"pageSize", size}};
  return Envelope::success({{"pageInfo", pageInfo}, {"fieldList", fieldListJson(a)}});
}

Envelope sign(State& s, const User& caller, Activity& a, const SignRequest& q) {
  if (fmStatusAt(a, nowText()) == "2") return Envelope::fail("活动已结束，无法报名");
  auto answers = json::parse(q.signInfo);
  if (!answers || !answers->is_array())
    return Envelope::fail("报名数据格式错误: signInfo 应为数组的JSON文本");

  SignUp signUp;
  // Both refusals come before this line, so a refused sign-up takes no order ID or index.
  signUp.id = s.nextOrderId++;
  signUp.activityId = a.id;
  signUp.userId = caller.id;
  signUp.nickname = caller.nickname;
  signUp.name = q.name;
  // Separate from `signNum`: deleting lowers the count but leaves this counter, so with sign-ups 1
  // and 2, deleting 2 makes the next one 3.
  signUp.index = a.nextSignIndex++;
  signUp.addTime = nowText();
  signUp.signInfo = q.signInfo;
  ++a.signNum;
  const json::Value answer = {{"id", signUp.id}, {"sign_index", signUp.index}};
  addSignUp(s, std::move(signUp));
  return Envelope::success(answer);
}

Envelope signDel(State& s, const User&, Activity& a, const SignDelRequest& q) {
  auto it = s.signUps.find(q.orderId);
  // An order of another activity gets the same answer as one that does not exist, and neither
  // count changes.
  if (it == s.signUps.end() || it->second.activityId != a.id) {
    return Envelope::fail("报名记录不存在");
  }
  if (q.userId && *q.userId != it->second.userId) return Envelope::fail("报名记录与用户不符");
  removeSignUp(s, q.orderId);
  --a.signNum;
  return Envelope::success(true);
}

Envelope clearSignUps(State& s, const User&, Activity& a, const ActivityIdRequest&) {
  removeSignUpsOf(s, a.id);
  // The count restarts at zero, while `nextSignIndex` goes on from where it was.
  a.signNum = 0;
  return Envelope::success(true);
}

}  // namespace brivon::sandbox::endpoints
