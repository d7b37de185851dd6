// edit through the real binary: the dialogue over the fetched activity,
// the form menu on its working copy, and the two updates it sends.
#include "support/e2e/activity_fixture.h"

namespace brivon::e2e {
namespace {

using nlohmann::json;

constexpr const char* kFormUpdateRoute = "POST /activity/updateSignList";

// Activity 45480 with settings the dialogue never shows (payment, sign-up
// and sharing switches), members an update must not carry, and a form in
// two groups.
const std::string kDetail =
    R"({"activityDetail":{"id":45480,"name":"周末聚餐","activityKey":"key-1",)"
    R"("activityType":106,"beginTime":"2026-06-01 00:00:00",)"
    R"("endTime":"2026-06-15 23:59:59","confirmWord":"立即报名",)"
    R"("paymentSwitch":1,"signStatus":2,"shareStatus":2,"goods":null,)"
    R"("signNum":3,"fmStatus":"3","signList":[{"id":9}],)"
    R"("fmClockIn":{"x":1},"fmActivityChargeItemVOS":[{"itemName":"票"}]},)"
    R"("signList":[{"id":1,"signListName":"基本信息","signField":[)"
    R"({"id":11,"activityId":45480,"fieldName":"姓名","type":1,"isRequired":1,)"
    R"("sort":0,"content":"","isOpen":1,"ifDel":2,"fmFieldNumList":null},)"
    R"({"id":12,"activityId":45480,"fieldName":"性别","type":2,"isRequired":0,)"
    R"("sort":1,"content":"[{\"maxNum\":10,\"value\":\"男\"}]","isOpen":1,)"
    R"("ifDel":2,"fmFieldNumList":[{"filedNumId":501,"itemId":7,"value":"男",)"
    R"("maxNum":10,"ifDel":2},{"filedNumId":0,"itemId":8,"value":"女",)"
    R"("maxNum":-1,"ifDel":2}]}]},)"
    R"({"id":2,"signListName":"其他","signField":[)"
    R"({"id":13,"activityId":45480,"fieldName":"手机号","type":11,"isRequired":0,)"
    R"("sort":0,"content":"","isOpen":1,"ifDel":2,"fmFieldNumList":[]}]}],)"
    R"("clockInfo":{"checkSwitch":1}})";

// The same activity without any form group.
const std::string kDetailWithoutForm =
    R"({"activityDetail":{"id":45480,"name":"周末聚餐","activityType":109,)"
    R"("beginTime":"2026-06-01 00:00:00","endTime":"2026-06-15 23:59:59","confirmWord":"打卡"}})";

// The fields as fieldToMap sends them back.
const json kName = json::parse(
    R"({"activityId":45480,"content":"","fieldName":"姓名","fmFieldNumList":null,"id":11,)"
    R"("ifDel":2,"isOpen":1,"isRequired":1,"sort":0,"type":1})");
// Compared with kDetail, the option entries lose itemId and their own ifDel. A filedNumId of 501
// is kept, while one of 0 is left out.
const json kGender = json::parse(
    R"({"activityId":45480,"content":"[{\"maxNum\":10,\"value\":\"男\"}]","fieldName":"性别",)"
    R"("fmFieldNumList":[{"filedNumId":501,"maxNum":10,"value":"男"},{"maxNum":-1,"value":"女"}],)"
    R"("id":12,"ifDel":2,"isOpen":1,"isRequired":0,"sort":1,"type":2})");
// The detail has sort 0 for this field, the first of its own group. It goes back as 2, its
// position counted through both groups.
const json kPhone = json::parse(
    R"({"activityId":45480,"content":"","fieldName":"手机号","fmFieldNumList":[],"id":13,)"
    R"("ifDel":2,"isOpen":1,"isRequired":0,"sort":2,"type":11})");

// Everything printed before the menu when each question is answered with Enter. Piped input is not
// echoed, so a prompt is followed directly by the next text, and the start and end questions share
// a line. The options line shows 男 and 女, which come from fmFieldNumList; the field's content
// holds 男 alone.
const std::string kHeaderAndBasics =
    "\n  ✏️  交互式修改活动\n  "
    "━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n"
    "  当前活动: 周末聚餐 (ID: 45480, 通用brivon)\n  提示: 直接回车跳过 = 保持原值不变\n\n"
    "  📌 活动名称 [周末聚餐]: \n  📌 活动描述（回车跳过） []: \n"
    "  📌 活动时间:\n     当前: 2026-06-01 00:00:00 ~ 2026-06-15 23:59:59\n"
    "     输入示例: 今天 / 明天 / +7(7天后后) / 06-15 / 2026-06-15\n"
    "    开始时间 [2026-06-01 00:00:00]:     结束时间 [2026-06-15 23:59:59]: "
    "\n  ── 填表项管理 ──\n"
    "  当前填表项:\n    1. 姓名  [文本] (必填)\n    2. 性别  [单选] (选填)\n       选项: 男, 女\n"
    "    3. 手机号  [手机号] (选填)\n";
// Printed again after each finished operation; an empty answer leaves it.
const std::string kMenu =
    "\n  填表项操作:\n    1=添加字段  2=删除字段  3=修改字段名  4=修改选项(单选/多选)  回车=完成\n"
    "    请选择操作: ";
const std::string kButton = "\n  📌 报名按钮文案 [立即报名]: ";
// The capital Y marks the default: an empty answer, or the end of the input, submits the changes.
const std::string kConfirm = "    确认提交修改 [Y/n]: ";
const std::string kDone = "\n  🎉 活动 45480 修改完成!\n\n";

// The basic-data update when nothing but `members` was edited: the creation
// defaults under every non-null member of the detail, never its signList,
// fmClockIn or fmActivityChargeItemVOS.
std::string basicUpdate(const json& members) {
  // The layers go from weak to strong: creation defaults, then the fetched activity, then the edit
  // under test. Members whose fetched value equals the default, such as the name, need no entry
  // here.
  const std::string kept =
      withMembers(kDefaultCreateBody, json{{"activityKey", "key-1"},
                                           {"beginTime", "2026-06-01 00:00:00"},
                                           {"endTime", "2026-06-15 23:59:59"},
                                           {"fmStatus", "3"},
                                           {"id", 45480},
                                           {"paymentSwitch", 1},
                                           {"shareStatus", 2},
                                           {"signNum", 3},
                                           {"signStatus", 2}});
  return withMembers(kept, members);
}

std::string formUpdate(const std::string& group, const json& fields) {
  // The extra pair of braces makes signList an array with one group object in it. The fields of
  // both fetched groups go back in that single group, under the first one's name.
  return json{{"id", 45480}, {"signList", {{{"signField", fields}, {"signListName", group}}}}}
      .dump();
}

class EditTest : public ActivityTest {
 protected:
  // One scripted detail serves repeated fetches, which the tests that run edit several times rely
  // on.
  EditTest() { svc.ok(kDetailRoute, kDetail); }

  // Both updates succeed; tests of a refusal script their own answers.
  void acceptUpdates() {
    // The basic-data update uses the same route as a creation; the id in its body tells which
    // activity is meant.
    svc.ok(kCreateRoute, "true");
    svc.ok(kFormUpdateRoute, "true");
  }
};

TEST_F(EditTest, EnterEverywhereChangesNothingAndSendsNothing) {
  // The first input ends at once, before any question is answered. The second has six empty lines:
  // name, description, start, end, menu and button. Both must print the same, and neither gets as
  // far as the confirmation.
  for (const std::string input : {"", "\n\n\n\n\n\n"}) {
    RunResult r = brivon({"edit", "45480"}, input);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kHeaderAndBasics + kMenu + kButton +
                         "\n  ── 确认修改 ──\n  活动名称:  周末聚餐\n"
                         "  活动时间:  2026-06-01 00:00:00 ~ 2026-06-15 23:59:59\n"
                         "  按钮文案:  立即报名\n\n  没有任何修改，退出。\n");
  }
  // Two runs, two detail fetches and no update.
  EXPECT_EQ(svc.requests().size(), 2u);
  EXPECT_EQ(svc.to(kDetailRoute).size(), 2u);
  EXPECT_EQ(svc.to(kDetailRoute)[0].body, R"({"activityId":45480})");
}

TEST_F(EditTest, NewNameKeepsEverySettingTheDialogueDoesNotShow) {
  acceptUpdates();
  // After the name, five empty lines pass the description, start, end, menu and button, and "y"
  // answers the confirmation.
  RunResult r = brivon({"edit", "45480"}, "新名称\n\n\n\n\n\ny\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // A changed value is followed by its old one in brackets; an unchanged value stands alone.
  EXPECT_NE(r.out.find("\n  ── 确认修改 ──\n  活动名称:  新名称  (原: 周末聚餐)\n"
                       "  活动时间:  2026-06-01 00:00:00 ~ 2026-06-15 23:59:59\n"
                       "  按钮文案:  立即报名\n\n" +
                       kConfirm + "\n  ✅ 活动基本信息已更新\n" + kDone),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(r.out.ends_with(kDone));
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"name", "新名称"}}));
  EXPECT_TRUE(svc.to(kFormUpdateRoute).empty());
  EXPECT_TRUE(svc.to(kFormRoute).empty());
}

TEST_F(EditTest, EveryBasicValueAndTheDescription) {
  acceptUpdates();
  // The first empty line keeps the name, the one after the two dates leaves the menu, and the last
  // one accepts the confirmation's default.
  RunResult r = brivon({"edit", "45480"}, "\n新描述\n2026-07-01\n2026-07-31\n\n马上报名\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // A date without a time becomes 00:00:00 as a start and 23:59:59 as an end, so the last day is
  // included. The new description gets no line in this summary; the request body below is where it
  // is checked.
  EXPECT_NE(
      r.out.find(
          "  活动名称:  周末聚餐\n"
          "  活动时间:  2026-07-01 00:00:00 ~ 2026-07-31 23:59:59  (原: 2026-06-01 00:00:00 ~ "
          "2026-06-15 23:59:59)\n"
          "  按钮文案:  马上报名  (原: 立即报名)\n\n"),
      std::string::npos)
      << r.out;
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"content", "新描述"},
                                                  {"beginTime", "2026-07-01 00:00:00"},
                                                  {"endTime", "2026-07-31 23:59:59"},
                                                  {"confirmWord", "马上报名"}}));
}

// A time the dialogue cannot use, typed (or, for a kept end before a moved
// start, left empty) between `before` and `after`: the question comes
// again with its reason, and the update is the one the answers without it
// make.
TEST_F(EditTest, RefusedTimesAreAskedForAgain) {
  struct Case {
    const char* name;
    std::string before;
    std::string refused;
    std::string after;
    std::string question;
    std::string reason;
  };
  const std::string start = "    开始时间 [2026-06-01 00:00:00]: ";
  const std::string end = "    结束时间 [2026-06-15 23:59:59]: ";
  // The empty lines in `before` skip the name and description; those in `after` pass the menu, the
  // button and the confirmation. In the last case the refused answer is Enter itself: it would
  // keep the end of 2026-06-15, which lies before the new start of 2026-07-01.
  const Case cases[] = {
      {"StartNoRealDate", "\n\n", "2026-02-30", "2026-07-01\n2026-07-31\n\n\n\n", start,
       "日期或时间不存在，请重新输入"},
      {"EndUnknownWord", "\n\n2026-07-01\n", "昨天", "2026-07-31\n\n\n\n", end,
       "无法识别的时间，请重新输入"},
      {"EndBeforeStart", "\n\n2026-07-01\n", "2026-06-30", "2026-07-31\n\n\n\n", end,
       "结束时间不能早于开始时间，请重新输入"},
      {"KeptEndBeforeMovedStart", "\n\n2026-07-01\n", "", "2026-07-31\n\n\n\n", end,
       "结束时间不能早于开始时间，请重新输入"},
  };
  acceptUpdates();
  const std::string expected =
      basicUpdate({{"beginTime", "2026-07-01 00:00:00"}, {"endTime", "2026-07-31 23:59:59"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The control run leaves the refused line out. It shows that the other answers make the
    // expected update by themselves, so the second run differs by that one line.
    RunResult valid = brivon({"edit", "45480"}, c.before + c.after);
    ASSERT_EQ(valid.status, 0) << valid.err;
    // The service is shared by all cases and its log grows, so the newest update is the one to
    // compare.
    EXPECT_EQ(svc.to(kCreateRoute).back().body, expected);
    RunResult r = brivon({"edit", "45480"}, c.before + c.refused + "\n" + c.after);
    ASSERT_EQ(r.status, 0) << r.err;
    // The warning follows the question on the same line because the typed answer is not echoed.
    EXPECT_NE(r.out.find(c.question + "  ⚠️  " + c.reason + "\n" + c.question),
              std::string::npos)
        << r.out;
    EXPECT_EQ(svc.to(kCreateRoute).back().body, expected);
  }
}

TEST_F(EditTest, EndOfInputAfterARefusedTimeKeepsTheCurrentOne) {
  acceptUpdates();
  // The kept end lies before the new start and is refused once; then the
  // input has ended and it is taken as before.
  RunResult r = brivon({"edit", "45480"}, "\n\n2026-07-01\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The start is the one changed member: the end stays at 2026-06-15 23:59:59, although it is now
  // the earlier of the two.
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"beginTime", "2026-07-01 00:00:00"}}));
}

TEST_F(EditTest, DescriptionAloneIsAChange) {
  acceptUpdates();
  // The input stops after the description. Each later question then keeps its value, and the
  // confirmation takes its default.
  RunResult r = brivon({"edit", "45480"}, "\n说明\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The summary looks unchanged here, since it has no line for the description. That the
  // confirmation is asked at all shows the change was noticed.
  EXPECT_NE(r.out.find("  按钮文案:  立即报名\n\n" + kConfirm + "\n  ✅ 活动基本信息已更新\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"content", "说明"}}));
  EXPECT_TRUE(svc.to(kFormUpdateRoute).empty());
}

TEST_F(EditTest, DeleteRenameAddAndDeleteAgainOnTheWorkingForm) {
  acceptUpdates();
  // In the adding step 备注 gets type 9 and Enter for required, which means yes. 爱好 gets type 4, "n"
  // and its options, and the empty line after that ends the adding.
  const std::string input =
      "\n\n\n\n"
      "2\n2\n"                              // delete 性别: stays, marked
      "3\n3\n电话\n"                        // 手机号 is still number 3
      "1\n备注\n9\n\n爱好\n4\nn\nA,,B\n\n"  // add 4 and 5
      "2\n5\n"                              // delete the new 爱好: gone
      "\n\n"                                // menu done, button kept
      "y\n";
  RunResult r = brivon({"edit", "45480"}, input);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  🗑️  已删除: 性别\n"), std::string::npos);
  EXPECT_NE(r.out.find("  ✏️  手机号 → 电话\n"), std::string::npos);
  // The next number is 4 because the deleted 性别 still holds its place among the three fetched
  // fields.
  EXPECT_NE(r.out.find("    [字段 4] 字段名称（直接回车结束添加）: "), std::string::npos);
  EXPECT_NE(r.out.find("  🗑️  已删除: 爱好\n"), std::string::npos);
  // 性别 is still listed, since it was marked and not removed. 爱好 is missing, since it was added and
  // deleted within this one session.
  EXPECT_NE(r.out.find("  按钮文案:  立即报名\n"
                       "  填表项:\n    1. 姓名 [文本]\n    2. 性别 [单选]\n    3. 电话 [手机号]\n"
                       "    4. 备注 [多行文本]\n\n" +
                       kConfirm + "\n  ✅ 活动基本信息已更新\n  ✅ 填表项已更新\n" + kDone),
            std::string::npos)
      << r.out;

  // A field that the service already has must go back with ifDel 1 to be deleted there.
  json gender = kGender;
  gender["ifDel"] = 1;
  // The renamed field keeps its id and all its other members, so the service gets a change to the
  // same field and not a new one.
  json phone = kPhone;
  phone["fieldName"] = "电话";
  // A field added here has no id or activityId yet. Its sort of 3 continues after the fetched
  // fields, which hold 0 to 2.
  const json added =
      json::parse(R"({"fieldName":"备注","ifDel":2,"isRequired":1,"sort":3,"type":9})");
  EXPECT_EQ(only(kFormUpdateRoute).body, formUpdate("基本信息", {kName, gender, phone, added}));
  // This name is the one the activity already has, so the expected body is the unedited one: a
  // change to the form alone still sends the basic data as well.
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"name", "周末聚餐"}}));
}

TEST_F(EditTest, ReplacedOptionsLoseTheirQuotasAndIds) {
  acceptUpdates();
  // Operation 4 asks for the number in the whole form, so 性别 is 2 even though it is the one field
  // offered. The next line holds the new options, and the space after the comma is trimmed.
  RunResult r = brivon({"edit", "45480"}, "\n\n\n\n4\n2\nA, B\n\n\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  可修改选项的字段:\n    2. 性别 [单选]\n"
                       "    要修改第几个（序号） []:   当前单选选项: 男, 女\n"
                       "    新单选选项（逗号分隔）:   ✅ 选项已更新\n"),
            std::string::npos)
      << r.out;
  // Both places that hold the options change together: the list itself, and content, which is the
  // same list as JSON text. The old quota of 10 and the filedNumId of 501 are gone, and each new
  // option has maxNum -1.
  json gender = kGender;
  gender["fmFieldNumList"] =
      json::parse(R"([{"maxNum":-1,"value":"A"},{"maxNum":-1,"value":"B"}])");
  gender["content"] = R"([{"maxNum":-1,"value":"A"},{"maxNum":-1,"value":"B"}])";
  EXPECT_EQ(only(kFormUpdateRoute).body, formUpdate("基本信息", {kName, gender, kPhone}));
}

// Derives from ActivityTest and not from EditTest, whose constructor would already have scripted
// the detail with a form.
class EditWithoutFormTest : public ActivityTest {
 protected:
  EditWithoutFormTest() {
    svc.ok(kDetailRoute, kDetailWithoutForm);
    svc.ok(kCreateRoute, "true");
    svc.ok(kFormUpdateRoute, "true");
  }
};

TEST_F(EditWithoutFormTest, AddedFieldsGoOutUnderTheDefaultGroupName) {
  // The answers add one field: its name, type 2, Enter for required, and its options. The four
  // empty lines after them end the adding, leave the menu, keep the button and confirm.
  RunResult r = brivon({"edit", "45480"}, "\n\n\n\n1\n性别\n2\n\n男, ,女\n\n\n\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  当前活动: 周末聚餐 (ID: 45480, 打卡brivon)\n"), std::string::npos);
  EXPECT_NE(r.out.find("\n  ── 填表项管理 ──\n  当前无填表项\n"), std::string::npos);
  // The blank entry between the commas is dropped but still counts for the position, so 男 has sort
  // 0 and 女 has sort 2.
  const json added = json::parse(
      R"({"content":"[{\"maxNum\":-1,\"sort\":0,\"value\":\"男\"},{\"maxNum\":-1,\"sort\":2,\"value\":\"女\"}]",)"
      R"("fieldName":"性别","ifDel":2,"isRequired":1,"sort":0,"type":2})");
  // With no fetched group to take a name from, the form goes out as 报名信息.
  EXPECT_EQ(only(kFormUpdateRoute).body, formUpdate("报名信息", json::array({added})));
}

TEST_F(EditWithoutFormTest, AddingThenDeletingLeavesNoFormToSend) {
  // Enter is given for the type and for required, then an empty name ends the adding. "2" and "1"
  // delete the new field again before the menu is left.
  RunResult r = brivon({"edit", "45480"}, "\n\n\n\n1\n备注\n\n\n\n2\n1\n\n\ny\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  🗑️  已删除: 备注\n"), std::string::npos) << r.out;
  // The form changed, so the basic data is still confirmed and sent.
  EXPECT_EQ(svc.to(kCreateRoute).size(), 1u);
  EXPECT_TRUE(svc.to(kFormUpdateRoute).empty());
  EXPECT_TRUE(r.out.ends_with("\n  ✅ 活动基本信息已更新\n" + kDone)) << r.out;
}

TEST_F(EditTest, DecliningSendsNothing) {
  RunResult r = brivon({"edit", "45480"}, "新名称\n\n\n\n\n\nn\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.ends_with(kConfirm + "  已取消修改。\n")) << r.out;
  // The one request is the detail fetch at the start.
  EXPECT_EQ(svc.requests().size(), 1u);
}

TEST_F(EditTest, EndOfInputKeepsTheRestAndConfirms) {
  acceptUpdates();
  // The input has no newline at its end, and the unfinished line still counts as the answer to the
  // first question.
  RunResult r = brivon({"edit", "45480"}, "新名称");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"name", "新名称"}}));
}

TEST_F(EditTest, EndOfInputAtTheOptionsQuestionFails) {
  // Other questions fall back to a current value or a default when the input ends. New options
  // have neither, so the command fails, and it does so before either update was sent.
  RunResult r = brivon({"edit", "45480"}, "\n\n\n\n4\n2\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 输入已结束，未回答必填项: 新单选选项（逗号分隔）\n", 0), 0u)
      << r.err;
  EXPECT_EQ(svc.requests().size(), 1u);
}

TEST_F(EditTest, RefusedUpdateFailsAndTheFormIsNotSent) {
  svc.refuse(kCreateRoute, "无权修改");
  svc.ok(kFormUpdateRoute, "true");
  // Deleting field 1 gives the run a form change to send. The basic data goes first, and its
  // refusal ends the command before the form's turn.
  RunResult r = brivon({"edit", "45480"}, "\n\n\n\n2\n1\n\n\ny\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 修改活动失败: 无权修改\n", 0), 0u) << r.err;
  EXPECT_TRUE(svc.to(kFormUpdateRoute).empty());
}

TEST_F(EditTest, RefusedFormUpdateOnlyWarns) {
  svc.ok(kCreateRoute, "true");
  svc.refuse(kFormUpdateRoute, "表单锁定");
  // The same answers as in the test above, but now the basic data is already stored when the form
  // is refused. The command therefore prints a warning, still reports the edit as done and ends
  // with status 0.
  RunResult r = brivon({"edit", "45480"}, "\n\n\n\n2\n1\n\n\ny\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.ends_with(
      "\n  ✅ 活动基本信息已更新\n  ⚠️  填表项更新失败: 表单锁定\n" +
      kDone))
      << r.out;
}

// Uses no fixture because the cases differ in whether a login is stored, so each one builds its
// own service and home.
TEST(EditFailures, ArgumentsLoginAndDetail) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool loggedIn;
    std::string detailResponse;  // the envelope; empty: no route
    std::string message;         // exact, or the start when it ends in ": "
  };
  // LoginFirst and NotANumber pass the same bad id. The stored login is the difference between
  // them, which shows that it is checked before the id.
  const Case cases[] = {
      {"NoArgument", {"edit"}, true, "", "accepts 1 arg(s), received 0"},
      {"LoginFirst", {"edit", "abc"}, false, "", "未登录，请先执行 brivon login"},
      {"NotANumber", {"edit", "abc"}, true, "", "活动ID必须是数字"},
      {"Refused",
       {"edit", "45480"},
       true,
       R"({"status":0,"msg":"活动不存在","data":null})",
       "获取活动详情失败: 活动不存在"},
      {"NotAnObject",
       {"edit", "45480"},
       true,
       R"({"status":1,"msg":"ok","data":[1]})",
       "解析活动详情失败: "},
      {"WrongMemberType",
       {"edit", "45480"},
       true,
       R"({"status":1,"msg":"ok","data":{"activityDetail":{"name":7}}})",
       "解析活动详情失败: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService svc;
    FreshHome box;
    box.loginServer = svc.url();
    if (c.loggedIn) box.login();
    if (!c.detailResponse.empty()) svc.on(kDetailRoute, c.detailResponse);
    std::vector<std::string> args = c.args;
    // --server goes in front of the subcommand, so NoArgument still leaves edit without an
    // argument of its own.
    args.insert(args.begin(), {"--server", svc.url()});
    RunResult r = box.run(args, "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Error: " + c.message, 0), 0u) << r.err;
    // A case without a scripted detail must fail before any call. The others fail on the answer to
    // their single fetch.
    EXPECT_EQ(svc.requests().size(), c.detailResponse.empty() ? 0u : 1u);
  }
}

TEST_F(EditTest, HelpTexts) {
  RunResult root = brivon({});
  EXPECT_NE(root.out.find(" 交互式修改活动\n"), std::string::npos) << root.out;
  RunResult help = brivon({"edit", "-h"});
  // Only the beginning is compared, so the list of flags below the usage line may change without
  // breaking this test.
  EXPECT_EQ(help.out.rfind("交互式引导修改已有的活动，支持修改名称、时间、描述、填表项等。\n\n"
                           "示例:\n  brivon edit 45480\n\n"
                           "会逐步展示当前值并询问是否修改，回车跳过保持原值。\n\n"
                           "Usage:\n  brivon edit [activityId] [flags]\n",
                           0),
            0u)
      << help.out;
}

}  // namespace
}  // namespace brivon::e2e
