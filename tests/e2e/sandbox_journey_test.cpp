// brivon against the real brivon-sandbox: the quick-start session from login
// to delete, with the state checked at every step, a second user who can
// neither read nor change the first one's activity, and the example
// activity file that create's help points at.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sandbox_service.h"
#include "support/e2e/harness.h"

namespace brivon::e2e {
namespace {

using nlohmann::json;

// Matches anywhere in the text, so a check pins one fragment and leaves the rest of the output
// free; an empty part always matches.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// GoogleTest builds a new fixture for each test, so every test has its own sandbox process and
// home. That is why the first activity created is 45480 in each of them.
class SandboxJourney : public ::testing::Test {
 protected:
  // The sandbox's constructor returns only once it has read the base URL, so url() is ready here.
  // Both the API and the image host are pointed at the sandbox, on whatever port it was given.
  SandboxJourney() {
    box.loginServer = sandbox.url();
    box.env.push_back("BRIVON_SERVER=" + sandbox.url());
    box.env.push_back("BRIVON_IMAGE_HOST=" + sandbox.url() + "/");
  }

  // Runs brivon and expects success.
  RunResult ok(const std::vector<std::string>& args) {
    RunResult r = box.run(args);
    // A non-fatal check, since ASSERT macros need a function that returns void; the test goes on
    // with the failed result. args must not be empty, because front() is read for the message.
    EXPECT_EQ(r.status, 0) << "brivon " << args.front() << "\n" << r.out << r.err;
    return r;
  }

  // Valid after a login has written config.json. A file that does not parse, or a token that is
  // missing or no string, throws and so fails the test.
  std::string storedToken() const {
    return json::parse(box.readFile(box.configDir() / "config.json"))["token"];
  }

  json createdFromExample(const std::string& named);

  // Declared before box, so it is running when the constructor body uses its address, and it is
  // stopped after box is destroyed.
  SandboxService sandbox;
  FreshHome box;
};

// The steps build on each other and cannot be reordered freely: the sign-up fills the field added
// just before it, the count of 0 in the list needs that sign-up deleted, and the stopped state
// must be seen before the delete.
TEST_F(SandboxJourney, QuickStartSessionMovesTheState) {
  RunResult r = ok({"login"});
  EXPECT_TRUE(contains(r.out, "✅ 登录成功!")) << r.out;
  EXPECT_TRUE(contains(r.out, "用户: 体验用户 (ID: 10001)")) << r.out;
  // Kept for the direct calls below, which read field and order IDs from the sandbox as the same
  // user.
  const std::string token = storedToken();

  r = ok({"whoami"});
  EXPECT_TRUE(contains(r.out, "  昵称: 体验用户\n  用户ID: 10001\n")) << r.out;

  // Created, with its form and a poster drawn around the sandbox's code.
  r = ok({"create", "-n", "周末聚餐", "-b", "2020-01-01", "-e", "2099-12-31", "-f", "姓名,手机号"});
  EXPECT_TRUE(contains(r.out, "  活动ID: 45480\n  填表项设置成功\n  活动Key: ")) << r.out;
  EXPECT_TRUE(contains(r.out, "  小程序码: " + sandbox.url() + "/code/")) << r.out;
  const std::string poster = (box.tmp() / "brivon_poster_260.png").string();
  EXPECT_TRUE(contains(r.out, "  海报已生成: " + poster + "\n")) << r.out;
  // A PNG file starts with one non-text byte followed by the letters PNG, hence three characters
  // from offset 1.
  EXPECT_EQ(box.readFile(poster).substr(1, 3), "PNG");

  r = ok({"get", "45480"});
  EXPECT_TRUE(contains(r.out, "  活动名称: 周末聚餐\n")) << r.out;
  // The period from 2020 to 2099 holds the day of the run, so the state does not depend on when
  // the test is started.
  EXPECT_TRUE(contains(r.out, "  活动状态: 进行中\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "    - 姓名 (文本, 必填)\n    - 手机号 (手机号, 必填)\n")) << r.out;

  // The form changes through `fields`, keeping the existing field IDs.
  json form =
      sandbox.call("/activity/getSignListMore",
                   {{"activityId", 45480}, {"pageNum", 1}, {"pageSize", 1}, {"signShowType", 1}},
                   token)["data"]["fieldList"];
  // Guards the index into form[0] further down, where the ID saved here is compared after the
  // update.
  ASSERT_EQ(form.size(), 2u);
  // The value reads name, type and options, separated by colons, with commas between the options.
  // Nothing in it says required, yet the field is then listed as 必填.
  r = ok({"fields", "45480", "--add", "性别:单选:男,女"});
  EXPECT_TRUE(contains(r.out, "✅ 添加成功!")) << r.out;
  r = ok({"fields", "45480"});
  EXPECT_TRUE(contains(r.out, "  3. 性别  [单选] (必填)\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "     选项: 男, 女\n")) << r.out;
  r = ok({"get", "45480"});
  EXPECT_TRUE(contains(r.out,
                       "    - 姓名 (文本, 必填)\n    - 手机号 (手机号, 必填)\n"
                       "    - 性别 (单选, 必填)\n"))
      << r.out;

  // Signed up on someone's behalf, listed, then deleted again.
  r = ok({"sign", "45480", "--field", "姓名=张三", "--field", "手机号=13800138000", "--field",
          "性别=男"});
  EXPECT_TRUE(contains(r.out, "报名成功!")) << r.out;
  r = ok({"get", "45480"});
  EXPECT_TRUE(contains(r.out, "  报名人数: 1\n")) << r.out;
  // The same user organised the activity and signed up for it, so it also shows among the joined
  // ones.
  r = ok({"list", "-t", "2"});
  EXPECT_TRUE(contains(r.out, "我参加的活动 (共 1 条)")) << r.out;

  r = ok({"signups", "45480"});
  EXPECT_TRUE(contains(r.out, "  共 1 条报名记录 (第 1 页)\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "     姓名: 张三\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "     手机号: 13800138000\n")) << r.out;
  json page =
      sandbox.call("/activity/getSignListMore",
                   {{"activityId", 45480}, {"pageNum", 1}, {"pageSize", 20}, {"signShowType", 1}},
                   token)["data"]["pageInfo"];
  ASSERT_EQ(page["total"], 1);
  // dump() gives the numeric ID as plain digits, ready to be a command-line argument; a JSON
  // string would keep its quotes.
  const std::string orderID = page["list"][0]["id"].dump();

  r = ok({"sign-del", "45480", orderID, "--confirm"});
  EXPECT_TRUE(contains(r.out, "已删除报名记录 (订单ID: " + orderID + ")")) << r.out;
  r = ok({"signups", "45480"});
  EXPECT_TRUE(contains(r.out, "共 0 条报名记录")) << r.out;

  r = ok({"list"});
  EXPECT_TRUE(contains(r.out, "  我创建的活动 (共 1 条)\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "[进行中] brivon  ID: 45480     周末聚餐\n")) << r.out;
  // The bare dates given to create became whole days: the begin time gained 00:00:00 and the end
  // time 23:59:59. The earlier get calls left the 浏览 count at 0.
  EXPECT_TRUE(contains(r.out, "2020-01-01 00:00:00 ~ 2099-12-31 23:59:59  报名:0  浏览:0\n"))
      << r.out;

  // Update changes the name and keeps the form, field IDs included.
  r = ok({"update", "45480", "-n", "周末聚餐第二期"});
  EXPECT_TRUE(contains(r.out, "✅ 活动修改成功! (ID: 45480)")) << r.out;
  json after =
      sandbox.call("/activity/getSignListMore",
                   {{"activityId", 45480}, {"pageNum", 1}, {"pageSize", 1}, {"signShowType", 1}},
                   token)["data"]["fieldList"];
  // Two fields from create and one from --add; the size is checked first because the lines below
  // index up to 2.
  ASSERT_EQ(after.size(), 3u);
  // An equal ID shows that the field was kept, where a form built anew under the same names could
  // carry other IDs.
  EXPECT_EQ(after[0]["id"], form[0]["id"]);
  EXPECT_EQ(after[2]["fieldName"], "性别");

  r = ok({"stop", "45480", "--confirm"});
  EXPECT_TRUE(contains(r.out, "  活动已提前结束! (ID: 45480)\n")) << r.out;
  r = ok({"get", "45480"});
  EXPECT_TRUE(contains(r.out, "  活动名称: 周末聚餐第二期\n")) << r.out;
  // The end date given to create is still far off, so the state can only have changed through
  // stop.
  EXPECT_TRUE(contains(r.out, "  活动状态: 已结束\n")) << r.out;
  r = ok({"list", "--status", "2"});
  EXPECT_TRUE(contains(r.out, "[已结束] brivon  ID: 45480")) << r.out;
  // The counterpart to the filter above: the ended activity must not turn up under another status.
  r = ok({"list", "--status", "3"});
  EXPECT_TRUE(contains(r.out, "(共 0 条)")) << r.out;

  r = ok({"delete", "45480"});
  EXPECT_EQ(r.out, "  ✅ 活动 45480 已删除 (响应: true)\n");
  // Uses box.run because ok() would report the expected exit status of 1 as a failure.
  r = box.run({"get", "45480"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.err, "获取活动详情失败: 活动不存在\n")) << r.err;
}

TEST_F(SandboxJourney, AnotherUsersTokenCannotReadOrChangeTheActivity) {
  const std::string owner = sandbox.tokenFor("组织者");
  box.login(owner);
  ok({"create", "-n", "读书会", "-b", "2020-01-01", "-e", "2099-12-31", "-f", "姓名"});

  // A second home keeps the two logins apart, so the owner's box can be used again at the end
  // without a new login.
  FreshHome other;
  other.env.push_back("BRIVON_SERVER=" + sandbox.url());
  other.loginServer = sandbox.url();
  other.login(sandbox.tokenFor("另一个用户"));
  // The message shows at which call each command is refused. update, stop, signups, sign and
  // sign-clear already fail on reading the detail, so they prove nothing about the endpoints
  // behind it; the direct calls further down cover those.
  struct Refused {
    std::vector<std::string> args;
    std::string message;
  } refused[] = {
      {{"get", "45480"}, "获取活动详情失败: 无权操作该活动"},
      {{"update", "45480", "-n", "改名"}, "获取活动详情失败: 无权操作该活动"},
      {{"stop", "45480", "--confirm"}, "获取活动详情失败: 无权操作该活动"},
      {{"delete", "45480"}, "删除活动失败: 无权操作该活动"},
      {{"fields", "45480"}, "获取填表项失败: 无权操作该活动"},
      {{"signups", "45480"}, "获取活动详情失败: 无权操作该活动"},
      {{"sign", "45480", "--field", "姓名=x"}, "获取活动详情失败: 无权操作该活动"},
      {{"sign-del", "45480", "900001", "--confirm"}, "获取报名列表失败: 无权操作该活动"},
      {{"sign-clear", "45480", "--confirm"}, "获取活动详情失败: 无权操作该活动"},
  };
  for (const Refused& c : refused) {
    RunResult r = other.run(c.args);
    EXPECT_EQ(r.status, 1) << c.args.front();
    EXPECT_TRUE(contains(r.err, c.message + "\n")) << r.err;
  }
  // Listing is not refused: the stranger gets a list of their own, which is empty.
  RunResult r = other.run({"list"});
  EXPECT_TRUE(contains(r.out, "(共 0 条)")) << r.out;

  // At the wire, every endpoint refuses the stranger the same way.
  const std::string stranger = sandbox.tokenFor("另一个用户");
  // Pairs of path and body, both held as json so that they fit one array; the path is turned back
  // into a string for the call. Reads are among them too, and getActivityCode takes the ID as a
  // string where the others take a number.
  const json writes[][2] = {
      {"/activity/updateActivity",
       {{"id", 45480},
        {"name", "改名"},
        {"beginTime", "2020-01-01 00:00:00"},
        {"endTime", "2099-12-31 23:59:59"}}},
      {"/activity/updateSignList", {{"id", 45480}, {"signList", json::array()}}},
      {"/activity/sign", {{"activityId", 45480}, {"signInfo", "[]"}}},
      {"/activity/delSignOrder", {{"activityId", 45480}}},
      {"/activity/getSignListMore", {{"activityId", 45480}}},
      {"/activity/getActivityCode", {{"activityId", "45480"}}},
  };
  for (const auto& [path, body] : writes) {
    json answer = sandbox.call(path.get<std::string>(), body, stranger);
    // The refusal is read from the envelope in the body, since call() does not pass on the HTTP
    // status.
    EXPECT_EQ(answer["status"], 0) << path;
    EXPECT_EQ(answer["msg"], "无权操作该活动") << path;
  }
  // Without a token nothing is answered at all.
  EXPECT_EQ(sandbox.call("/activity/activityDetail", {{"activityId", 45480}})["status"], 401);

  // The owner still sees the activity as it was.
  r = ok({"get", "45480"});
  // The old name shows that the direct update changed nothing, the count of 0 that the sign
  // request was not stored, and the remaining field that the empty signList did not clear the
  // form.
  EXPECT_TRUE(contains(r.out, "  活动名称: 读书会\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "  报名人数: 0\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "    - 姓名 (文本, 必填)\n")) << r.out;
}

TEST_F(SandboxJourney, StubbedFaultsReachBrivonAndGiveWayToTheState) {
  box.login(sandbox.tokenFor("组织者"));
  ok({"create", "-n", "读书会", "-b", "2020-01-01", "-e", "2099-12-31"});
  // One row for each kind of failure: a refusal in a well-formed envelope, an HTTP 502 whose body
  // is no JSON, and a connection dropped without an answer. The last message stops at its prefix,
  // leaving the transport's own wording open.
  struct Fault {
    json stub;
    std::vector<std::string> args;
    std::string message;
  } faults[] = {
      {{{"path", "/activity/activityDetail"}, {"envelope", {{"status", 0}, {"msg", "系统繁忙"}}}},
       {"get", "45480"},
       "获取活动详情失败: 系统繁忙\n"},
      {{{"path", "/mine/getCreateList"}, {"status", 502}, {"body", "<html>bad gateway</html>"}},
       {"list"},
       "获取活动列表失败: 解析响应失败: <html>bad gateway</html>\n"},
      {{{"path", "/mine/delActivity"}, {"fault", "drop"}},
       {"delete", "45480"},
       "删除活动失败: 读取响应失败: "},
  };
  // Each command runs twice, first into the stub and then against the real state. The second
  // delete really removes the activity, so that row has to stay last. The loop variable is a plain
  // reference because times is added to the stub.
  for (Fault& f : faults) {
    f.stub["times"] = 1;
    // Fatal, because without an accepted stub the command would succeed against the state, and
    // delete would already take effect.
    ASSERT_EQ(sandbox.call("/__admin/stubs", f.stub)["status"], 1);
    RunResult r = box.run(f.args);
    EXPECT_EQ(r.status, 1) << f.args.front();
    EXPECT_TRUE(contains(r.err, f.message)) << r.err;
    // The stub answered once; the state answers again.
    ok(f.args);
  }
  json journal = sandbox.call("/__admin/requests?path=/mine/delActivity", nullptr)["data"];
  // The dropped delete and the one repeated by the loop, oldest first.
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0]["response"], "(connection dropped)");
  EXPECT_EQ(journal[1]["body"], R"({"activityId":45480})");
}

// The activity the sandbox holds after `create --file` of the example that
// create's help names (by its place in the source tree) as `named`.
json SandboxJourney::createdFromExample(const std::string& named) {
  // create needs a login, and each test calls this helper once on a new sandbox, which is why the
  // ID below is fixed.
  box.login(sandbox.tokenFor("组织者"));
  RunResult r = ok({"create", "--help"});
  // The help names two example files in one sentence, so the wanted one may stand first, after 参考,
  // or second, at the end of the line.
  EXPECT_TRUE(contains(r.out, "  JSON 格式参考 " + named + " 或 ") ||
              contains(r.out, " 或 " + named + "\n"))
      << r.out;

  // The same string is looked for in the help and opened under the source tree, so moving or
  // renaming an example without changing the help fails here.
  r = ok({"create", "--file", std::string(BRIVON_SOURCE_DIR) + "/" + named});
  EXPECT_TRUE(contains(r.out, "  ✅ 活动创建成功!\n  活动ID: 45480\n  填表项设置成功\n  活动Key: "))
      << r.out;
  EXPECT_EQ(r.err, "");

  // Reads what the sandbox stored, so the callers check the data that arrived and not what brivon
  // printed about it.
  const json state = sandbox.call("/__admin/state", nullptr)["data"];
  EXPECT_EQ(state["activities"].size(), 1u);
  // The check above does not end the function, so an empty list is answered with an empty object
  // and never indexed.
  return state["activities"].empty() ? json::object() : state["activities"][0];
}

TEST_F(SandboxJourney, TheExampleFileInCreatesHelpCreatesAllItHolds) {
  const json a = createdFromExample("examples/示例-复杂活动创建.json");
  EXPECT_EQ(a["config"]["name"], "三月晨跑打卡营");
  EXPECT_EQ(a["config"]["activityType"], 109);
  EXPECT_EQ(a["config"]["paymentSwitch"], 1);

  // The clock-in block, every day from 05:30 to 09:00 in one slot.
  EXPECT_EQ(a["clockIn"]["clockFrequencyType"], 3);
  EXPECT_EQ(a["clockIn"]["clockFrequency"], "0,1,2,3,4,5,6");
  EXPECT_EQ(a["clockIn"]["beginTime"], "05:30");
  EXPECT_EQ(a["clockIn"]["endTime"], "09:00");
  ASSERT_EQ(a["clockIn"]["clockInTimeSlot"].size(), 1u);
  EXPECT_EQ(a["clockIn"]["clockInTimeSlot"][0]["startTime"], "05:30");

  // Two groups; the choice fields with their options and quotas.
  ASSERT_EQ(a["groups"].size(), 2u);
  EXPECT_EQ(a["groups"][0]["name"], "报名信息");
  EXPECT_EQ(a["groups"][1]["name"], "补充信息");
  // The map sorts by field name and gets no entry for a field without options, so names separately
  // records all fields in form order, across both groups.
  std::map<std::string, std::vector<std::pair<std::string, int>>> options;
  std::vector<std::string> names;
  for (const json& g : a["groups"]) {
    for (const json& f : g["fields"]) {
      names.push_back(f["name"]);
      for (const json& o : f["options"]) options[f["name"]].emplace_back(o["value"], o["maxNum"]);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"姓名", "手机号", "组别", "T恤尺码", "常跑时段", "备注"}));
  using Options = std::vector<std::pair<std::string, int>>;
  // A field missing from the map yields an empty list here and fails the comparison.
  EXPECT_EQ(options["组别"], (Options{{"3公里组", 30}, {"5公里组", 20}, {"自由组", -1}}));
  EXPECT_EQ(options["T恤尺码"], (Options{{"S", 15}, {"M", 25}, {"L", 25}, {"XL", 10}}));
  EXPECT_EQ(options["常跑时段"], (Options{{"工作日早上", -1}, {"周末早上", -1}}));

  // The charge items, as priced in the file.
  ASSERT_EQ(a["chargeItems"].size(), 2u);
  EXPECT_EQ(a["chargeItems"][0]["itemName"], "报名费");
  // An exact comparison works although 9.9 has no exact binary form: the parsed number and the
  // literal round to the same double.
  EXPECT_EQ(a["chargeItems"][0]["unitPrice"], 9.9);
  EXPECT_EQ(a["chargeItems"][0]["stock"], 50);
  EXPECT_EQ(a["chargeItems"][1]["itemName"], "完赛奖牌");
  EXPECT_EQ(a["chargeItems"][1]["unitPrice"], 29);
  EXPECT_EQ(a["chargeItems"][1]["maxBuyNum"], 2);
}

TEST_F(SandboxJourney, TheClockInExampleInCreatesHelpCreatesAllItHolds) {
  const json a = createdFromExample("examples/示例-打卡brivon创建.json");
  EXPECT_EQ(a["config"]["name"], "每日阅读打卡");
  EXPECT_EQ(a["config"]["activityType"], 109);
  // Monday to Friday, from 20:00 to 23:00.
  EXPECT_EQ(a["clockIn"]["clockFrequencyType"], 6);
  EXPECT_EQ(a["clockIn"]["clockFrequencyName"], "自定义周几打卡");
  // Days count from 0 for Monday, so 0 to 4 is the working week, where the other example lists all
  // seven, 0 to 6.
  EXPECT_EQ(a["clockIn"]["clockFrequency"], "0,1,2,3,4");
  ASSERT_EQ(a["clockIn"]["clockInTimeSlot"].size(), 1u);
  EXPECT_EQ(a["clockIn"]["clockInTimeSlot"][0]["endTime"], "23:00");
  ASSERT_EQ(a["groups"].size(), 1u);
  EXPECT_EQ(a["groups"][0]["fields"].size(), 2u);
}

}  // namespace
}  // namespace brivon::e2e
