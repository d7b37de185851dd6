/*
 * Drives a `Backend` in memory through the calls a client makes: log in, then send a path, a token
 * and a JSON body, and check the answer's status, message or data. Most tests share a fixture with
 * two logged-in users, the owner of the activities and a stranger, and each test gets a fresh
 * backend, so the first activity has the predictable ID 45480. Later reads, such as the detail or
 * the sign-up pages, show whether a change took effect or a refusal left things alone. Other tests
 * build their own `State`, to check the order of loaded records and what a failing save answers.
 */
#include "sandbox/domain/backend.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace brivon::sandbox {
namespace {

using json::Value;

// Logs in as `nickname` the way the confirm page does.
std::string loginAs(Backend& b, const std::string& nickname) {
  // The scene key ties the three steps together: starting the login hands it out, confirming binds
  // the nickname to it, and the next status poll gives the token.
  const std::string key = b.startLogin("http://sandbox").data["sceneKey"];
  EXPECT_TRUE(b.confirmLogin(key, nickname));
  return b.loginStatus(key).data["token"];
}

// A valid body that tests alter one member at a time. Its times span 2020 to 2099, so the activity
// is already running and accepts sign-ups. The second field's options travel as JSON text inside
// the `content` string, not as a nested array.
Value activity(const std::string& name) {
  return {{"name", name},
          {"activityType", 106},
          {"beginTime", "2020-01-01 00:00:00"},
          {"endTime", "2099-12-31 23:59:59"},
          {"signList",
           {{{"signListName", "报名信息"},
             {"signField",
              {{{"fieldName", "姓名"}, {"type", 1}, {"isRequired", 1}, {"sort", 0}},
               {{"fieldName", "性别"},
                {"type", 2},
                {"isRequired", 1},
                {"sort", 1},
                {"content", R"([{"maxNum":-1,"value":"男"},{"maxNum":3,"value":"女"}])"}}}}}}}};
}

// Both logins happen in the constructor, before the test body runs, and the third `Backend`
// argument is false, so each has to be confirmed explicitly.
class BackendTest : public ::testing::Test {
 protected:
  BackendTest() : owner(loginAs(b, "组织者")), stranger(loginAs(b, "路人")) {}

  Envelope call(const std::string& path, const Value& body, const std::string& token = "") {
    // An empty token stands for the owner, so a request without a login cannot be sent through
    // this helper; such a test calls `b.call` itself.
    return b.call(path, token.empty() ? owner : token, body);
  }
  // Answers the new activity's ID. The failed expectation prints the refusal's message, which
  // would otherwise be hidden behind a JSON type error in `get`.
  std::int64_t create(const std::string& name = "周末聚餐") {
    Envelope e = call("/activity/updateActivity", activity(name));
    EXPECT_TRUE(e.ok()) << e.msg;
    return e.data.get<std::int64_t>();
  }
  Value detail(std::int64_t id) {
    Envelope e = call("/activity/activityDetail", {{"activityId", id}});
    EXPECT_TRUE(e.ok()) << e.msg;
    return e.data;
  }
  Value fieldList(std::int64_t id) {
    // The sign-up page's answer carries the form's fields as one list, without their groups, so
    // tests can index them directly.
    return call("/activity/getSignListMore", {{"activityId", id}}).data["fieldList"];
  }
  // The owner is the signer, so these sign-ups also put the activity in the owner's own joined
  // list. `name` is what tells them apart.
  Envelope sign(std::int64_t id, const std::string& name) {
    return call("/activity/sign",
                {{"activityId", id}, {"name", name}, {"signInfo", R"([{"value":"x"}])"}});
  }

  // Must stay declared before `owner` and `stranger`: members are constructed in declaration
  // order, and those two are initialized by logging in to `b`.
  Backend b{State{}, "", false};
  std::string owner, stranger;
};

TEST(BackendLogin, PendingUntilConfirmedThenATokenForTheUser) {
  Backend b(State{}, "", false);
  Envelope started = b.startLogin("http://127.0.0.1:1");
  const std::string key = started.data["sceneKey"];
  EXPECT_EQ(started.data["qrCodeUrl"], "http://127.0.0.1:1/cli/login/page?key=" + key);
  EXPECT_EQ(b.loginStatus(key).data["status"], "pending");
  // An unknown key is a refusal, not "pending", so a client polling with a wrong key does not wait
  // forever.
  EXPECT_FALSE(b.loginStatus("nosuch").ok());
  EXPECT_FALSE(b.confirmLogin("nosuch", "x"));

  ASSERT_TRUE(b.confirmLogin(key, "小明"));
  Envelope status = b.loginStatus(key);
  EXPECT_EQ(status.data["status"], "confirmed");
  const std::string token = status.data["token"];
  EXPECT_EQ(token.size(), 48u);
  EXPECT_EQ(b.userInfo(token).data["nickname"], "小明");
  EXPECT_EQ(b.userInfo("wrong").status, 401);
  // Another login of the same nickname is the same user with a new token.
  const std::string again = loginAs(b, "小明");
  EXPECT_NE(again, token);
  // Both tokens are used here, so the second login must leave the first one valid.
  EXPECT_EQ(b.userInfo(again).data["id"], b.userInfo(token).data["id"]);
}

// With the third argument true, no `confirmLogin` call is needed: the first status poll confirms
// the login itself, under the default nickname.
TEST(BackendLogin, AutoConfirmAtTheFirstPoll) {
  Backend b(State{}, "", true);
  const std::string key = b.startLogin("http://x").data["sceneKey"];
  Envelope status = b.loginStatus(key);
  EXPECT_EQ(status.data["status"], "confirmed");
  EXPECT_EQ(b.userInfo(status.data["token"]).data["nickname"], kDefaultNickname);
}

TEST_F(BackendTest, CreateReturnsNewIdsAndTheDetailShowsTheActivity) {
  // A fresh state starts at 45480 and counts up by one. Other tests write these IDs out, so a new
  // starting value means changing them too.
  EXPECT_EQ(create("一"), 45480);
  EXPECT_EQ(create("二"), 45481);
  Value d = detail(45481);
  EXPECT_EQ(d["activityDetail"]["name"], "二");
  // "1" is the running state, which follows from the 2020 to 2099 times in `activity`.
  EXPECT_EQ(d["activityDetail"]["fmStatus"], "1");
  EXPECT_EQ(d["activityDetail"]["signNum"], 0);
  EXPECT_EQ(d["activityDetail"]["activityKey"].get<std::string>().size(), 16u);
  EXPECT_FALSE(d.contains("clockInfo"));
  const Value& fields = d["signList"][0]["signField"];
  ASSERT_EQ(fields.size(), 2u);
  // Options from `content` become the choice field's option records.
  EXPECT_EQ(fields[1]["fmFieldNumList"][1]["value"], "女");
  EXPECT_EQ(fields[1]["fmFieldNumList"][1]["maxNum"], 3);
  // Each option record points back to its field through `itemId`.
  EXPECT_EQ(fields[1]["fmFieldNumList"][1]["itemId"], fields[1]["id"]);
}

TEST_F(BackendTest, BadRequestsAreRefusedWithoutAChange) {
  // Makes activity 45480, the target of the cases below that carry an `id`; the cases without one
  // try to create an activity.
  create();
  struct Case {
    const char* what;
    Value body;
    const char* msg;
  } cases[] = {
      {"no name",
       {{"beginTime", "2020-01-01 00:00:00"}, {"endTime", "2099-01-01 00:00:00"}},
       "活动名称不能为空"},
      {"bare date",
       {{"name", "x"}, {"beginTime", "2020-01-01"}, {"endTime", "2099-01-01"}},
       "活动时间格式错误，应为 2026-05-27 00:00:00"},
      {"end first",
       {{"name", "x"}, {"beginTime", "2021-01-01 00:00:00"}, {"endTime", "2020-01-01 00:00:00"}},
       "结束时间不能早于开始时间"},
      {"type as text",
       {{"name", "x"}, {"activityType", "106"}},
       "参数类型错误: activityType 应为整数"},
      {"name as number", {{"name", 5}}, "参数类型错误: name 应为字符串"},
      {"fraction id", {{"id", 45480.5}}, "参数类型错误: id 应为整数"},
      {"form not a list",
       {{"id", 45480}, {"signList", {{"a", 1}}}},
       "参数类型错误: signList 应为数组"},
      {"field without type",
       {{"id", 45480}, {"signList", {{{"signField", {{{"fieldName", "x"}}}}}}}},
       "填表项格式错误: 缺少参数: type"},
      {"clock-in not an object",
       {{"id", 45480}, {"fmClockIn", 1}},
       "参数类型错误: fmClockIn 应为对象"},
  };
  // A refusal by the endpoint has status 0 and is told apart by its message. Cases such as "name
  // as number" leave out the times and still expect the type error, so types are checked before
  // missing times.
  for (const Case& c : cases) {
    Envelope e = call("/activity/updateActivity", c.body);
    EXPECT_EQ(e.status, 0) << c.what;
    EXPECT_EQ(e.msg, c.msg) << c.what;
  }
  EXPECT_EQ(call("/activity/activityDetail", Value::array()).msg, "请求体应为JSON对象");
  // An unknown path is a 404 and a missing login a 401, unlike the status 0 of a refusal by an
  // endpoint.
  EXPECT_EQ(call("/activity/nosuch", Value::object()).status, 404);
  EXPECT_EQ(b.call("/activity/activityDetail", "", {{"activityId", 45480}}).status, 401);
  // Reads the activity back after all the refusals: its name and both form fields must be the ones
  // it was created with.
  Value d = detail(45480);
  EXPECT_EQ(d["activityDetail"]["name"], "周末聚餐");
  EXPECT_EQ(d["signList"][0]["signField"].size(), 2u);
  EXPECT_EQ(create(), 45481);  // no ID was used up by the refusals
}

TEST_F(BackendTest, UpdateChangesOnlyThatActivityAndKeepsItsFieldIds) {
  create("一");
  create("二");
  Value before = detail(45480);
  // Sends the detail's own `activityDetail` object back, server-set members included. The update
  // has to accept those members yet ignore them, which the `signNum` of 99 proves by still reading
  // 0 afterwards.
  Value body = before["activityDetail"];  // as the flag-mode update sends it
  body["name"] = "一（改）";
  body["signNum"] = 99;  // the server's counters are not the caller's to set
  ASSERT_TRUE(call("/activity/updateActivity", body).ok());
  Value after = detail(45480);
  EXPECT_EQ(after["activityDetail"]["name"], "一（改）");
  EXPECT_EQ(after["activityDetail"]["signNum"], 0);
  // The whole form is compared, so a field or option that got a new ID would fail here even if its
  // text were the same.
  EXPECT_EQ(after["signList"], before["signList"]);
  EXPECT_EQ(detail(45481)["activityDetail"]["name"], "二");
}

TEST_F(BackendTest, AnotherUsersActivityIsRefusedEverywhere) {
  const std::int64_t id = create();
  const Value before = detail(id);
  // Each body is otherwise acceptable, for example the restart carries both times. A missing or
  // mistyped member would be refused before the owner is checked, and the test would then see the
  // wrong message.
  const std::pair<const char*, Value> requests[] = {
      {"/activity/activityDetail", {{"activityId", id}}},
      {"/activity/updateActivity", {{"id", id}, {"name", "改"}}},
      {"/activity/updateActivitySignList", {{"id", id}, {"signList", Value::array()}}},
      {"/activity/updateSignList", {{"id", id}, {"signList", Value::array()}}},
      {"/activity/getSignListMore", {{"activityId", id}}},
      {"/activity/sign", {{"activityId", id}, {"signInfo", "[]"}}},
      {"/activity/delSignOrder", {{"activityId", id}}},
      {"/activity/earlyTermination", {{"id", id}}},
      {"/activity/startImmediately", {{"id", id}}},
      {"/activity/restartActivity",
       {{"id", id}, {"beginTime", "2020-01-01 00:00:00"}, {"endTime", "2099-01-01 00:00:00"}}},
      {"/activity/getActivityCode", {{"activityId", std::to_string(id)}}},
      {"/mine/delActivity", {{"activityId", id}}},
      {"/activity/activityListItems", {{"activityKey", before["activityDetail"]["activityKey"]}}},
  };
  for (const auto& [path, body] : requests) {
    Envelope e = call(path, body, stranger);
    EXPECT_EQ(e.status, 0) << path;
    EXPECT_EQ(e.msg, "无权操作该活动") << path;
  }
  // Compares the whole detail with the copy taken before, so a request that was refused but still
  // changed something in it is caught.
  EXPECT_EQ(detail(id), before);
  EXPECT_EQ(call("/mine/getCreateList", {{"recordType", 1}}, stranger).data["total"], 0);
}

TEST_F(BackendTest, ARequestsOwnMembersAreCheckedBeforeItsActivity) {
  // No activity 999 exists: a bad member is still the refusal, then the activity.
  const struct Case {
    const char* path;
    Value body;
    const char* msg;
  } cases[] = {
      {"/activity/earlyTermination",
       {{"id", 999}, {"userId", "x"}},
       "参数类型错误: userId 应为整数"},
      {"/activity/earlyTermination", {{"id", 999}, {"userId", 1}}, "活动不存在"},
      {"/activity/restartActivity", {{"id", 999}}, "缺少参数: beginTime"},
      {"/activity/updateSignList", {{"id", 999}}, "缺少参数: signList"},
      {"/activity/updateActivitySignList", {{"id", 999}}, "活动不存在"},
      {"/activity/getSignListMore",
       {{"activityId", 999}, {"pageSize", "x"}},
       "参数类型错误: pageSize 应为整数"},
      {"/activity/sign", {{"activityId", 999}}, "缺少参数: signInfo"},
      {"/activity/sign", {{"activityId", 999}, {"signInfo", "{}"}}, "活动不存在"},
      {"/activity/signDel", {{"activityId", 999}}, "缺少参数: id"},
      {"/activity/getActivityCode", {{"activityId", "9x"}}, "参数类型错误: activityId 应为整数"},
      {"/activity/getActivityCode", {{"activityId", "999"}}, "活动不存在"},
      {"/activity/activityListItems", {{"activityKey", 5}}, "参数类型错误: activityKey 应为字符串"},
      {"/activity/activityListItems", {{"activityKey", "nosuch"}}, "活动不存在"},
      {"/activity/updateActivity", {{"id", "999"}}, "参数类型错误: id 应为整数"},
      {"/activity/updateActivity", {{"id", 999}, {"name", 5}}, "活动不存在"},
      {"/mine/getCreateList",
       {{"recordType", 2}, {"pageNum", "x"}},
       "参数类型错误: pageNum 应为整数"},
      {"/mine/getCreateList", {{"recordType", 2}}, "不支持的列表类型"},
  };
  for (const Case& c : cases) {
    Envelope e = call(c.path, c.body);
    // Several rows share a path, so the body is printed too, to show which one failed.
    EXPECT_EQ(e.status, 0) << c.path << " " << json::write(c.body);
    EXPECT_EQ(e.msg, c.msg) << c.path << " " << json::write(c.body);
  }
}

TEST_F(BackendTest, FormRewriteKeepsDeletesAndAddsFields) {
  const std::int64_t id = create();
  // Starts from the fields as the server lists them, so the kept and removed rows carry the real
  // field and option IDs the rewrite matches on.
  Value form = fieldList(id);
  Value kept = form[1];
  kept["fieldName"] = "性别（单选）";
  Value removed = form[0];
  removed["ifDel"] = 1;
  Value added = {{"fieldName", "备注"}, {"type", 9}, {"isRequired", 0}, {"sort", 2}, {"ifDel", 2}};
  // The removed row comes first on purpose: once it is gone, the kept field moves from index 1 to
  // 0 and the added one lands at 1.
  Value group = {{"signListName", "报名信息"}, {"signField", {removed, kept, added}}};
  ASSERT_TRUE(call("/activity/updateSignList", {{"id", id}, {"signList", {group}}}).ok());

  Value after = fieldList(id);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0]["id"], form[1]["id"]);
  EXPECT_EQ(after[0]["fieldName"], "性别（单选）");
  // Renaming a field must keep its option IDs as well as its own ID.
  EXPECT_EQ(after[0]["fmFieldNumList"][0]["filedNumId"],
            form[1]["fmFieldNumList"][0]["filedNumId"]);
  EXPECT_EQ(after[1]["fieldName"], "备注");
  EXPECT_GT(after[1]["id"].get<std::int64_t>(), form[1]["id"].get<std::int64_t>());

  // A field ID the activity does not have is refused, and nothing changes.
  // (A row marked new with `ifDel` 2 would be added instead.)
  Value foreign = kept;
  foreign["id"] = 1;
  // Without this, an `ifDel` copied from the listed field could mark the row as new, and the
  // unknown ID would not be refused.
  foreign.erase("ifDel");
  Envelope e =
      call("/activity/updateSignList",
           {{"id", id}, {"signList", {{{"signListName", "报名信息"}, {"signField", {foreign}}}}}});
  EXPECT_EQ(e.msg, "填表项不存在: 1");
  EXPECT_EQ(fieldList(id), after);
}

TEST_F(BackendTest, SignUpsCountListAndDelete) {
  const std::int64_t id = create();
  Envelope first = sign(id, "张三");
  ASSERT_TRUE(first.ok()) << first.msg;
  ASSERT_TRUE(sign(id, "李四").ok());
  // Indexes start at 1 in each activity, while order IDs come from a counter shared by the whole
  // state.
  EXPECT_EQ(first.data["sign_index"], 1);
  EXPECT_EQ(detail(id)["activityDetail"]["signNum"], 2);

  // Page 2 of size 1 starts at offset (2 - 1) * 1 = 1, so it holds the second sign-up alone while
  // `total` still counts both.
  Value page =
      call("/activity/getSignListMore", {{"activityId", id}, {"pageNum", 2}, {"pageSize", 1}})
          .data["pageInfo"];
  EXPECT_EQ(page["total"], 2);
  ASSERT_EQ(page["list"].size(), 1u);
  EXPECT_EQ(page["list"][0]["name"], "李四");
  // `nickname` comes from the signer's account and `name` from the request, so the two differ
  // here.
  EXPECT_EQ(page["list"][0]["nickname"], "组织者");
  EXPECT_EQ(page["list"][0]["sign_info"], R"([{"value":"x"}])");
  // Joined: the signer's list of joined activities holds it.
  EXPECT_EQ(call("/mine/getCreateList", {{"recordType", 4}}).data["total"], 1);

  // "{}" is valid JSON but not an array. It must not be counted: the later `signNum` of 1 is the
  // two accepted sign-ups less the deleted one.
  EXPECT_EQ(call("/activity/sign", {{"activityId", id}, {"signInfo", "{}"}}).msg,
            "报名数据格式错误: signInfo 应为数组的JSON文本");
  const Value order = first.data["id"];
  EXPECT_TRUE(call("/activity/signDel", {{"activityId", id}, {"id", order}}).ok());
  // Deleting the same order again is refused, so the count drops once, not twice.
  EXPECT_EQ(call("/activity/signDel", {{"activityId", id}, {"id", order}}).msg, "报名记录不存在");
  EXPECT_EQ(detail(id)["activityDetail"]["signNum"], 1);
  EXPECT_TRUE(call("/activity/delSignOrder", {{"activityId", id}}).ok());
  EXPECT_EQ(detail(id)["activityDetail"]["signNum"], 0);
  EXPECT_EQ(call("/mine/getCreateList", {{"recordType", 4}}).data["total"], 0);
}

TEST_F(BackendTest, StopStartAndRestartMoveTheState) {
  Value later = activity("未开始");
  // A begin time far in the future, with the end still in 2099, puts the activity in the "not
  // started" state.
  later["beginTime"] = "2098-01-01 00:00:00";
  const std::int64_t id = call("/activity/updateActivity", later).data.get<std::int64_t>();
  auto status = [&] { return detail(id)["activityDetail"]["fmStatus"].get<std::string>(); };
  // The list filter and `fmStatus` number the states differently: not started is 1 here and "3"
  // there, running is 3 here and "1" there, and ended is 2 in both.
  auto listed = [&](int state) {
    return call("/mine/getCreateList", {{"recordType", 1}, {"activeState", state}}).data["total"];
  };
  EXPECT_EQ(status(), "3");
  EXPECT_EQ(listed(1), 1);  // the list's own code for "not started"
  ASSERT_TRUE(call("/activity/startImmediately", {{"id", id}}).ok());
  EXPECT_EQ(status(), "1");
  EXPECT_EQ(listed(3), 1);
  EXPECT_EQ(call("/activity/startImmediately", {{"id", id}}).msg, "活动已在进行中");
  ASSERT_TRUE(call("/activity/earlyTermination", {{"id", id}, {"is_it_over", 2}}).ok());
  EXPECT_EQ(status(), "2");
  EXPECT_EQ(listed(2), 1);
  // Stopping early takes effect at once for sign-ups, although the activity was created with an
  // end in 2099.
  EXPECT_EQ(sign(id, "迟到").msg, "活动已结束，无法报名");
  EXPECT_EQ(call("/activity/earlyTermination", {{"id", id}}).msg, "活动已结束，无需提前结束");
  // The end of February 2020 has passed, so restarting would give an activity that is already
  // over. The refusal leaves it ended, and the next call, whose end is in 2099, succeeds.
  EXPECT_EQ(
      call("/activity/restartActivity",
           {{"id", id}, {"beginTime", "2020-01-01 00:00:00"}, {"endTime", "2020-02-01 00:00:00"}})
          .msg,
      "结束时间已过，请指定新的结束时间");
  ASSERT_TRUE(
      call("/activity/restartActivity",
           {{"id", id}, {"beginTime", "2020-01-01 00:00:00"}, {"endTime", "2099-02-01 00:00:00"}})
          .ok());
  EXPECT_EQ(status(), "1");
  EXPECT_EQ(detail(id)["activityDetail"]["endTime"], "2099-02-01 00:00:00");
}

TEST_F(BackendTest, ClockInSettingsBelongToClockInActivities) {
  Value clockIn = activity("打卡");
  // Type 109 is the clock-in type; `activity` otherwise makes type 106, which `plain` below uses.
  clockIn["activityType"] = 109;
  clockIn["fmClockIn"] = {{"clockFrequencyType", 3}, {"beginTime", "00:00"}};
  const std::int64_t id = call("/activity/updateActivity", clockIn).data.get<std::int64_t>();
  EXPECT_EQ(detail(id)["clockInfo"]["clockFrequencyType"], 3);
  ASSERT_TRUE(
      call("/activity/updatefmClockIn", {{"id", id}, {"fmClockIn", {{"checkSwitch", 2}}}}).ok());
  // The new settings replace the old object as a whole: `clockFrequencyType` and `beginTime` are
  // gone, not merged with `checkSwitch`.
  EXPECT_EQ(detail(id)["clockInfo"], Value({{"checkSwitch", 2}}));
  const std::int64_t plain = create();
  // The settings sent are a proper object, so the refusal can come from the activity's type alone.
  EXPECT_EQ(call("/activity/updatefmClockIn", {{"id", plain}, {"fmClockIn", Value::object()}}).msg,
            "只有打卡活动可以设置打卡配置");
}

// Names on the pages of an activity's sign-ups, page by page.
std::vector<std::vector<std::string>> signUpPages(Backend& b, const std::string& token,
                                                  std::int64_t id, int size, int pages) {
  std::vector<std::vector<std::string>> out;
  // Asks for a fixed number of pages even past the end, so a test can check that the page after
  // the last one is an empty list.
  for (int page = 1; page <= pages; ++page) {
    Envelope e = b.call("/activity/getSignListMore", token,
                        {{"activityId", id}, {"pageNum", page}, {"pageSize", size}});
    std::vector<std::string> names;
    for (const Value& r : e.data["pageInfo"]["list"]) names.push_back(r["name"]);
    out.push_back(names);
  }
  return out;
}

// The lists are read through the state's indexes: they follow every change
// (sign-ups added and removed, activities deleted), page by page.
TEST_F(BackendTest, PagesFollowEveryChange) {
  // Sign-ups to `a` and `other` are interleaved, so an index that mixed the activities or lost the
  // order would show in the pages below.
  const std::int64_t a = create("甲"), other = create("乙"), c = create("丙");
  for (const char* name : {"一", "二", "三"}) ASSERT_TRUE(sign(a, name).ok());
  ASSERT_TRUE(sign(other, "别的").ok());
  for (const char* name : {"四", "五"}) ASSERT_TRUE(sign(a, name).ok());
  const Value second = call("/activity/getSignListMore", {{"activityId", a}, {"pageSize", 5}})
                           .data["pageInfo"]["list"][1]["id"];
  ASSERT_TRUE(call("/activity/signDel", {{"activityId", a}, {"id", second}}).ok());
  using Pages = std::vector<std::vector<std::string>>;
  // Deleting the second sign-up leaves four names. In pages of two, the third page starts at
  // offset 4, equal to the total, and is empty.
  EXPECT_EQ(signUpPages(b, owner, a, 2, 3), (Pages{{"一", "三"}, {"四", "五"}, {}}));
  EXPECT_EQ(signUpPages(b, owner, other, 2, 1), (Pages{{"别的"}}));

  // Returns the IDs on one page of two together with the total, so that paging and counting are
  // checked in one comparison.
  auto listed = [&](int recordType, int page) {
    std::vector<std::int64_t> ids;
    Envelope e = call("/mine/getCreateList",
                      {{"recordType", recordType}, {"pageNum", page}, {"pageSize", 2}});
    for (const Value& item : e.data["list"]) ids.push_back(item["id"]);
    return std::make_pair(ids, e.data["total"].get<std::int64_t>());
  };
  using Listed = std::pair<std::vector<std::int64_t>, std::int64_t>;
  EXPECT_EQ(listed(1, 1), (Listed{{c, other}, 3}));  // newest first
  EXPECT_EQ(listed(1, 2), (Listed{{a}, 3}));
  // A page far past the end is an empty list with the full total, not an error.
  EXPECT_EQ(listed(1, 1000000000), (Listed{{}, 3}));
  // `a` has four sign-ups but is listed once, and `other` comes before it although `a` took later
  // sign-ups. `c` has none and is left out.
  EXPECT_EQ(listed(4, 1), (Listed{{other, a}, 2}));

  ASSERT_TRUE(call("/mine/delActivity", {{"activityId", other}}).ok());
  ASSERT_TRUE(call("/activity/delSignOrder", {{"activityId", a}}).ok());
  // Deleting `other` takes it out of both lists, while clearing the sign-ups of `a` removes it
  // from the joined list alone.
  EXPECT_EQ(listed(1, 1), (Listed{{c, a}, 2}));
  EXPECT_EQ(listed(4, 1), (Listed{{}, 0}));
  EXPECT_EQ(signUpPages(b, owner, a, 2, 1), (Pages{{}}));
}

// A state loaded from a file, with its records in any order, is listed by
// each activity's sequence numbers.
TEST(BackendIndexes, ALoadedStateIsListedInSequenceOrder) {
  State s;
  s.users.push_back(User{10001, "组织者", "", "", ""});
  // Puts a token straight into the state, so the test can make calls without a login.
  s.tokens["t"] = 10001;
  Activity a;
  a.id = 45480;
  a.ownerId = 10001;
  a.config = {{"name", "活动"}, {"beginTime", "2020-01-01 00:00:00"}, {"endTime", "2099-12-31 23:59:59"}};
  a.signNum = 3;
  s.activities[a.id] = a;
  // Pairs of sequence number and name, given to orders 900001 to 900003 in turn. The sequence runs
  // against the order IDs, so listing by ID would give 一, 三, 二 and fail; by sequence it is 三, 二,
  // 一.
  const std::pair<std::int64_t, const char*> records[] = {{3, "一"}, {1, "三"}, {2, "二"}};
  for (std::int64_t order = 900001; order <= 900003; ++order) {
    const auto& [index, name] = records[order - 900001];
    s.signUps[order] = SignUp{order, a.id, 10001, "组织者", name, index, "", "[]"};
  }
  // The test fills `signUps` but not `signOrder`, so the backend has to work out the order from
  // the records it is given.
  Backend b{std::move(s), "", false};
  using Pages = std::vector<std::vector<std::string>>;
  EXPECT_EQ(signUpPages(b, "t", 45480, 2, 2), (Pages{{"三", "二"}, {"一"}}));
}

TEST_F(BackendTest, DeleteRemovesTheActivityAndItsSignUps) {
  const std::int64_t id = create();
  ASSERT_TRUE(sign(id, "张三").ok());
  // The key is read before the delete, since the detail that holds it cannot be fetched
  // afterwards.
  const std::string key = detail(id)["activityDetail"]["activityKey"];
  EXPECT_TRUE(b.codeTarget(key).has_value());
  ASSERT_TRUE(call("/mine/delActivity", {{"activityId", id}}).ok());
  EXPECT_EQ(call("/activity/activityDetail", {{"activityId", id}}).msg, "活动不存在");
  EXPECT_FALSE(b.codeTarget(key).has_value());
  // Looks at the snapshot because the sign-up list can no longer be asked for once its activity is
  // gone.
  EXPECT_TRUE(b.snapshot()["signUps"].empty());
}

TEST(BackendSaving, OnlyAcceptedChangesAreSavedAndAFailedSaveIsTheAnswer) {
  brivon::testing::TempDir dir;
  State initial;
  initial.users.push_back(User{10001, "组织者", "13800010001", "openid", "userkey"});
  initial.tokens["t"] = 10001;
  // A data file in a folder that does not exist: every save fails.
  Backend b(initial, (dir.path() / "absent" / "state.json").string(), false);
  const Value create = {
      {"name", "a"}, {"beginTime", "2020-01-01 00:00:00"}, {"endTime", "2099-01-01 00:00:00"}};
  // Since each save fails, the status tells what a request did: 500 means a change was accepted
  // and a save tried, 0 that it was refused before saving, and 1 that it was answered without a
  // save.
  constexpr std::int64_t kSaveFailed = 500, kRefused = 0, kAnswered = 1;
  const struct Case {
    const char* path;
    Value body;
    std::int64_t status;
  } cases[] = {
      {"/activity/updateActivity", create, kSaveFailed},  // kept in memory all the same
      {"/activity/updateActivity", {{"name", ""}}, kRefused},
      {"/activity/activityDetail", {{"activityId", 45480}}, kAnswered},
      {"/activity/updateActivitySignList",
       {{"id", 45480}, {"signList", Value::array()}},
       kSaveFailed},
      {"/activity/updateSignList", {{"id", 45480}, {"signList", Value::array()}}, kSaveFailed},
      {"/activity/updatefmClockIn", {{"id", 45480}, {"fmClockIn", Value::object()}}, kRefused},
      {"/activity/startImmediately", {{"id", 45480}}, kRefused},
      {"/activity/sign", {{"activityId", 45480}, {"signInfo", "[]"}}, kSaveFailed},
      {"/activity/getSignListMore", {{"activityId", 45480}}, kAnswered},
      {"/activity/signDel", {{"activityId", 45480}, {"id", 900001}}, kSaveFailed},
      {"/activity/signDel", {{"activityId", 45480}, {"id", 900001}}, kRefused},
      {"/activity/delSignOrder", {{"activityId", 45480}}, kSaveFailed},
      {"/activity/getActivityCode", {{"activityId", 45480}}, kAnswered},
      {"/activity/earlyTermination", {{"id", 45480}}, kSaveFailed},
      {"/activity/restartActivity",
       {{"id", 45480}, {"beginTime", "2020-01-01 00:00:00"}, {"endTime", "2099-01-01 00:00:00"}},
       kSaveFailed},
      {"/mine/getCreateList", Value::object(), kAnswered},
      {"/mine/delActivity", {{"activityId", 45480}}, kSaveFailed},
      {"/mine/delActivity", {{"activityId", 45480}}, kRefused},
  };
  for (const Case& c : cases) {
    Envelope e = b.call(c.path, "t", c.body);
    EXPECT_EQ(e.status, c.status) << c.path << " " << e.msg;
    if (c.status == kSaveFailed) {
      // Compares just the start of the message, because the text after the prefix depends on the
      // reason the save failed.
      EXPECT_EQ(e.msg.rfind("保存数据失败: ", 0), 0u) << c.path;
    }
  }
}

TEST_F(BackendTest, ConcurrentSignUpsAreAllCounted) {
  const std::int64_t id = create();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // `t` is captured by value because the loop goes on changing it while the threads run; the
    // rest is shared by reference and outlives them, as they are joined below.
    threads.emplace_back([&, t] {
      // Uses `EXPECT_TRUE` rather than `ASSERT_TRUE`, which on failure would return from the
      // lambda and skip the thread's remaining sign-ups.
      for (int i = 0; i < 100; ++i) EXPECT_TRUE(sign(id, std::to_string(t * 100 + i)).ok());
    });
  }
  for (std::thread& t : threads) t.join();
  // 8 threads with 100 sign-ups each make 800. The activity's counter and the length of its list
  // are kept separately, so both are checked for lost updates.
  EXPECT_EQ(detail(id)["activityDetail"]["signNum"], 800);
  EXPECT_EQ(call("/activity/getSignListMore", {{"activityId", id}}).data["pageInfo"]["total"], 800);
}

}  // namespace
}  // namespace brivon::sandbox
