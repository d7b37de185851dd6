// update in-process: the merged body, the times' checks, and its runs that
// go through, in flag mode and in file mode with the follow-up calls.
#include "cmd/activity/update.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

// One shape of clockInfo and the fmClockIn it should lead to. Absence needs its own mark because
// "{}" and "1" are real expected values.
struct ClockInfoCase {
  const char* name;
  std::string data;       // the detail fetch's data
  std::string fmClockIn;  // expected member as JSON; empty: absent
};

// GoogleTest finds this overload by argument lookup and prints the case's name on a failure in
// place of the struct's raw bytes.
void PrintTo(const ClockInfoCase& c, std::ostream* os) { *os << c.name; }

class MergeClockInfoTest : public ::testing::TestWithParam<ClockInfoCase> {};

// Calls mergeUpdateBody directly, so neither a login nor a scripted reply is involved.
TEST_P(MergeClockInfoTest, OnlyAnObjectBecomesFmClockIn) {
  const ClockInfoCase& c = GetParam();
  Result<json::Value> data = json::parse(c.data);
  // An ASSERT, since the data is dereferenced below and a typo in a case must stop the test here.
  ASSERT_TRUE(data.ok()) << data.message();
  UpdateOptions opts;
  opts.name = "n";
  const json::Value body = mergeUpdateBody(*data, opts, 45480).object();
  // Absent and present with an empty object are told apart: the EmptyObject case expects the
  // member to be there and to hold {}.
  if (c.fmClockIn.empty()) {
    EXPECT_FALSE(body.contains("fmClockIn")) << json::write(body);
  } else {
    ASSERT_TRUE(body.contains("fmClockIn")) << json::write(body);
    // Compares written JSON, which lets one string column describe an object as well as a bare
    // number.
    EXPECT_EQ(json::write(body["fmClockIn"]), c.fmClockIn);
  }
}

// The closing lambda turns each case's name into the test's suffix, so names must be unique and
// hold only characters GoogleTest accepts, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MergeClockInfoTest,
    ::testing::Values(ClockInfoCase{"EmptyObject", R"({"activityDetail":{},"clockInfo":{}})", "{}"},
                      ClockInfoCase{"Settings",
                                    R"({"activityDetail":{},"clockInfo":{"checkSwitch":1}})",
                                    R"({"checkSwitch":1})"},
                      ClockInfoCase{"Null", R"({"activityDetail":{},"clockInfo":null})", ""},
                      ClockInfoCase{"Array", R"({"activityDetail":{},"clockInfo":[{}]})", ""},
                      ClockInfoCase{"Absent", R"({"activityDetail":{}})", ""},
                      // The detail's own member survives unless clockInfo replaces it.
                      ClockInfoCase{"DetailMemberKept",
                                    R"({"activityDetail":{"fmClockIn":1},"clockInfo":null})", "1"},
                      ClockInfoCase{"DetailMemberReplaced",
                                    R"({"activityDetail":{"fmClockIn":1},"clockInfo":{"a":2}})",
                                    R"({"a":2})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows single members through the layers: name is "旧" in the detail and "新" in the flags, so
// the flag wins, while goods is null in the detail and keeps its default array.
TEST(MergeUpdateBody, LaterLayersWin) {
  Result<json::Value> data = json::parse(
      R"({"activityDetail":{"id":1,"name":"旧","content":"旧描述","activityMode":3,"goods":null}})");
  ASSERT_TRUE(data.ok());
  UpdateOptions opts;
  opts.name = "新";
  // Not a time at all: the merge copies the value as given, since completing and checking times is
  // the work of its callers.
  opts.end = "E";
  json::Value body = mergeUpdateBody(*data, opts, -3).object();
  // The detail says 1 and the argument says -3. The argument is applied last and its sign is left
  // alone.
  EXPECT_EQ(body["id"], -3);
  // Equality speaks only for the value, so this pins that the id is held as an integer.
  EXPECT_TRUE(body["id"].is_number_integer());
  EXPECT_EQ(body["name"], "新");
  EXPECT_EQ(body["content"], "旧描述");  // no -c: the detail's stays
  EXPECT_EQ(body["beginTime"], "");      // neither flag nor detail: the default
  EXPECT_EQ(body["endTime"], "E");
  EXPECT_EQ(body["activityMode"], 3.0);
  EXPECT_EQ(body["goods"], json::Value::array());  // a null does not wipe the default
}

using UpdateCommand = CommandFixture;

// The line has a flag but no ID. No login() is made here either, and the refusal is still the one
// about the count.
TEST_F(UpdateCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"update", "-n", "x"}, "accepts 1 arg(s), received 0");
}

// Bare dates are completed as create completes them; an impossible date, or
// an end before the begin (a new one against the one kept), is refused
// before the change is sent.
TEST_F(UpdateCommand, TimesAreCompletedAndCheckedBeforeTheChange) {
  // The kept span runs from 1 to 10 March, and the cases below move one end or both against it.
  const std::string detail =
      R"({"status":1,"data":{"activityDetail":{"id":5,"name":"旧",)"
      R"("beginTime":"2027-03-01 00:00:00","endTime":"2027-03-10 23:59:59"}}})";
  // An empty message marks the case that must succeed. For a refusal, fetched tells which of the
  // two checks made it: the one on the typed times or the one on the merged times.
  struct Case {
    std::vector<std::string> flags;
    std::string message;  // empty: sent
    bool fetched;         // the detail was read before the refusal
  };
  // The first two cases fail while the typed times are completed, so nothing is fetched. In the
  // third, 2027-03-20 becomes 2027-03-20 00:00:00 and falls after the kept end of 10 March. The
  // fourth gives both ends, yet is refused only after the fetch, because the order is checked on
  // the merged body. The last shortens the span to 5 March, which still follows the kept begin.
  const Case cases[] = {
      {{"-e", "2027-02-30"},
       "结束时间不存在: 2027-02-30（请用 2026-05-27 或 2026-05-27 00:00:00）",
       false},
      {{"-b", "2027-03-01 25:00:00"},
       "开始时间不存在: 2027-03-01 25:00:00（请用 2026-05-27 或 2026-05-27 00:00:00）",
       false},
      {{"-b", "2027-03-20"},
       "结束时间不能早于开始时间（开始: 2027-03-20 00:00:00，结束: 2027-03-10 23:59:59）",
       true},
      {{"-b", "2027-03-05", "-e", "2027-03-04"},
       "结束时间不能早于开始时间（开始: 2027-03-05 00:00:00，结束: 2027-03-04 23:59:59）",
       true},
      {{"-e", "2027-03-05"}, "", true},
  };
  // One login serves all the cases, as the loop clears only the recorded requests.
  login();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    // Without this the counts below would include the requests of earlier cases.
    transport.requests.clear();
    transport.on("POST /activity/activityDetail", 200, detail);
    // Scripted for refused cases too, so the absence of this request comes from the command's own
    // check and not from a missing reply.
    transport.on("POST /activity/updateActivity", 200, R"({"status":1,"data":true})");
    std::vector<std::string> line = {"update", "45480"};
    line.insert(line.end(), c.flags.begin(), c.flags.end());
    Status s = run(line);
    // Checked ahead of the split below because it holds for refused and accepted cases alike.
    EXPECT_EQ(transport.to("POST /activity/activityDetail").size(), c.fetched ? 1u : 0u);
    if (!c.message.empty()) {
      ASSERT_FALSE(s.ok());
      EXPECT_EQ(s.message(), c.message);
      // A refusal has to come before the change, so the message alone is not enough.
      EXPECT_TRUE(transport.to("POST /activity/updateActivity").empty());
      continue;
    }
    ASSERT_TRUE(s.ok()) << s.message();
    const auto sent = transport.to("POST /activity/updateActivity");
    ASSERT_EQ(sent.size(), 1u);
    Result<json::Value> body = json::parse(sent[0].body);
    ASSERT_TRUE(body.ok());
    // The bare 2027-03-05 is sent with the end-of-day time, while the begin that no flag named is
    // the detail's own.
    EXPECT_EQ((*body)["endTime"], "2027-03-05 23:59:59");
    EXPECT_EQ((*body)["beginTime"], "2027-03-01 00:00:00");
    // The echo shows the completed time, not the text typed after -e.
    EXPECT_NE(out().find("  结束时间: 2027-03-05 23:59:59\n"), std::string::npos) << out();
  }
}

constexpr const char* kDetailRoute = "POST /activity/activityDetail";
// Holds the path of the save call, which both modes of update use.
constexpr const char* kCreateRoute = "POST /activity/updateActivity";
constexpr const char* kFormRoute = "POST /activity/updateActivitySignList";
constexpr const char* kClockInRoute = "POST /activity/updatefmClockIn";

// update's runs that go through: the merged flag-mode body, and file mode
// with its follow-up calls.
class UpdateRun : public CommandFixture {
 protected:
  // Logs in for every test of the fixture, since runUpdate asks for a session before it looks at
  // the flags or the file.
  UpdateRun() { login(); }

  // An activity file holding `content`.
  std::string file(const std::string& content) {
    const std::string path = (dir() / "update.json").string();
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is handed to a run. A second call within a test overwrites the first file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
  }
};

// Changes one member and compares the full body, which shows that the save sends the whole
// activity and not only the difference.
TEST_F(UpdateRun, DescriptionOnlySendsTheWholeMergedActivity) {
  // Nulls keep the defaults (confirmWord, isTemplate) or stay away
  // (publisher); unknown detail keys and the detail's own signList go back.
  scriptOk(kDetailRoute, R"({"activityDetail":{"id":45480,"name":"周末聚餐","activityType":106,
      "beginTime":"2026-05-27 00:00:00","endTime":"2026-06-01 23:59:59","content":"旧描述",
      "fmStatus":"1","userId":7,"signNum":3,"price":9.90,
      "signList":[{"id":1,"signListName":"报名信息","signField":[]}],
      "publisher":null,"confirmWord":null,"isTemplate":null},"signList":[],"clockInfo":null})");
  scriptOk(kCreateRoute, "true");
  Status s = run({"update", "45480", "-c", "新描述"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(), "\n  ✅ 活动修改成功! (ID: 45480)\n  响应: true\n\n");
  // The fetch carries the ID as a number, not as the text of the argument.
  EXPECT_EQ(transport.to(kDetailRoute).at(0).body, R"({"activityId":45480})");
  auto sent = transport.to(kCreateRoute);
  ASSERT_EQ(sent.size(), 1u);
  // An exact text comparison, so any added, lost or altered default shows up here. Keys come out
  // sorted and 9.90 is written as 9.9. The signList sent is the one inside activityDetail, not the
  // empty one beside it, and the null clockInfo yields no fmClockIn.
  EXPECT_EQ(
      sent[0].body,
      R"({"activityBigType":1,"activityMode":1,"activityType":106,"adminIfDel":2,)"
      R"("beginTime":"2026-05-27 00:00:00","commentStatus":2,"confirmWord":"立即报名",)"
      R"("content":"新描述","copyStatus":1,"createSource":4,"endTime":"2026-06-01 23:59:59",)"
      R"("fmStatus":"1","giftStatus":2,"goods":[],"id":45480,"isAiCreated":2,"isTemplate":2,)"
      R"("is_it_over":1,"modular":[],"multipleActivitiesStatus":1,"name":"周末聚餐",)"
      R"("paymentSwitch":0,"price":9.9,"projectVos":[],"rebateSwitch":0,"removeSignStatus":4,)"
      R"("shareStatus":1,"signInfoStatus":1,)"
      R"("signList":[{"id":1,"signField":[],"signListName":"报名信息"}],"signNum":3,)"
      R"("signStatus":1,"updateSignInfo":1,"userId":7,"userIfDel":2,"verificationSwitch":1})");
  // In flag mode the form travels inside the saved activity, so the form and clock-in endpoints
  // are not called.
  EXPECT_TRUE(transport.to(kFormRoute).empty());
  EXPECT_TRUE(transport.to(kClockInRoute).empty());
}

// The detail claims id 9 and the argument is "+45480": the plus sign is accepted, and 45480 is
// what gets printed and sent.
TEST_F(UpdateRun, NameAndTimesAreEchoedAndClockInfoGoesBack) {
  scriptOk(kDetailRoute, R"({"activityDetail":{"id":9,"name":"旧"},"clockInfo":{}})");
  scriptOk(kCreateRoute, R"({"rows":1})");
  // " 明天 " is no date, yet it passes both the completion and the order check and goes out as a
  // word without its blanks.
  Status s = run({"update", "+45480", "-e", "2026-06-30", "-n", "新名称", "-b", " 明天 "});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(),
            "\n  ✅ 活动修改成功! (ID: 45480)\n  名称: 新名称\n  开始时间: 明天\n"
            "  结束时间: 2026-06-30 23:59:59\n  响应: {\"rows\":1}\n\n");
  auto body = nlohmann::json::parse(transport.to(kCreateRoute).at(0).body);
  EXPECT_EQ(body["name"], "新名称");
  EXPECT_EQ(body["beginTime"], "明天");  // trimmed as create trims; no smart time
  EXPECT_EQ(body["endTime"], "2026-06-30 23:59:59");
  // An empty clockInfo is still an object, so it is sent back rather than dropped.
  EXPECT_EQ(body["fmClockIn"], nlohmann::json::object());
  EXPECT_EQ(body["id"], 45480);
  // Content has no creation default, unlike the times, so it stays out when neither the detail nor
  // a flag gives it.
  EXPECT_FALSE(body.contains("content"));
}

// The run passes -n X together with --file, and the body still carries the file's name "A".
TEST_F(UpdateRun, FileModeUsesOnlyTheFileAndFollowsUp) {
  const std::string path = file(
      R"({"name":"A","activityMode":2,"isTemplate":null,"id":1,"signList":[],"fmClockIn":null,"unitPrice":9.90})");
  scriptOk(kCreateRoute, R"("u1")");
  scriptOk(kFormRoute, "null");
  scriptOk(kClockInRoute, "null");
  Status s = run({"update", "45480", "-n", "X", "--file", path});
  ASSERT_TRUE(s.ok()) << s.message();
  // The response line shows "u1", the reply to the save; the null replies of the follow-up calls
  // are not printed.
  EXPECT_EQ(out(),
            "\n  📝 正在修改活动 (ID: 45480)...\n  ✅ 活动基本信息更新成功\n  ✅ 填表项更新成功\n"
            "  ✅ 打卡配置更新成功\n  响应: \"u1\"\n\n");
  // No fetch means that members the file leaves out are not filled in from the current activity.
  EXPECT_TRUE(transport.to(kDetailRoute).empty());
  // Only missing switches are added: the file's null isTemplate stays null and its activityMode
  // stays 2, while its id of 1 gives way to 45480. Defaults of flag mode such as goods and
  // isAiCreated do not appear.
  EXPECT_EQ(transport.to(kCreateRoute).at(0).body,
            R"({"activityBigType":1,"activityMode":2,"adminIfDel":2,"commentStatus":2,)"
            R"("confirmWord":"立即报名","copyStatus":1,"createSource":4,"fmClockIn":null,)"
            R"("giftStatus":2,"id":45480,"isTemplate":null,"is_it_over":1,)"
            R"("multipleActivitiesStatus":1,"name":"A","paymentSwitch":0,"removeSignStatus":4,)"
            R"("shareStatus":1,"signInfoStatus":1,"signList":[],"signStatus":1,"unitPrice":9.9,)"
            R"("updateSignInfo":1,"userIfDel":2,"verificationSwitch":1})");
  // An empty list and a null still trigger their calls, because file mode looks at whether the
  // member is there.
  EXPECT_EQ(transport.to(kFormRoute).at(0).body, R"({"id":45480,"signList":[]})");
  EXPECT_EQ(transport.to(kClockInRoute).at(0).body, R"({"fmClockIn":null,"id":45480})");
}

// Even an empty object is a valid file: the save then carries the switches and the ID alone.
TEST_F(UpdateRun, FileWithoutFormOrClockInMakesOneCall) {
  scriptOk(kCreateRoute, "1");
  Status s = run({"update", "45480", "-F", file("{}")});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(), "\n  📝 正在修改活动 (ID: 45480)...\n  ✅ 活动基本信息更新成功\n  响应: 1\n\n");
  // Counts requests on every route, which rules out a detail fetch as well as the two follow-up
  // calls.
  EXPECT_EQ(transport.requests.size(), 1u);
  EXPECT_EQ(transport.to(kCreateRoute).at(0).body,
            R"({"activityBigType":1,"activityMode":1,"adminIfDel":2,"commentStatus":2,)"
            R"("confirmWord":"立即报名","copyStatus":1,"createSource":4,"giftStatus":2,"id":45480,)"
            R"("isTemplate":2,"is_it_over":1,"multipleActivitiesStatus":1,"paymentSwitch":0,)"
            R"("removeSignStatus":4,"shareStatus":1,"signInfoStatus":1,"signStatus":1,)"
            R"("updateSignInfo":1,"userIfDel":2,"verificationSwitch":1})");
}

// Both follow-up calls are refused while the save succeeds, and the run as a whole still reports
// success.
TEST_F(UpdateRun, FollowUpRefusalsOnlyWarn) {
  scriptOk(kCreateRoute, "true");
  scriptRefusal(kFormRoute, "表单错误");
  scriptRefusal(kClockInRoute, "非打卡活动");
  Status s =
      run({"update", "45480", "--file",
           file(R"({"signList":[{"signListName":"a"}],"fmClockIn":{"beginTime":"00:00"}})")});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(),
            "\n  📝 正在修改活动 (ID: 45480)...\n  ✅ 活动基本信息更新成功\n"
            "  ⚠️  填表项更新失败: 表单错误\n  ⚠️  打卡配置更新失败: 非打卡活动\n  "
            "响应: "
            "true\n\n");
  // Both bodies are checked to show that the refused form call did not keep the clock-in call from
  // being sent.
  EXPECT_EQ(transport.to(kFormRoute).at(0).body,
            R"({"id":45480,"signList":[{"signListName":"a"}]})");
  EXPECT_EQ(transport.to(kClockInRoute).at(0).body,
            R"({"fmClockIn":{"beginTime":"00:00"},"id":45480})");
}

}  // namespace
}  // namespace brivon::cmd
