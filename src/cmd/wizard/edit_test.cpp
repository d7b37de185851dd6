// edit driven in process: the dialogue over the fetched activity, the form
// menu on its working copy, and the two updates it sends. Smart dates typed
// at the time questions count from the fixture's fixed clock.
#include "cmd/wizard/edit.h"

#include <gtest/gtest.h>

#include "support/command_fixture.h"
#include "support/edit_activity.h"

namespace brivon::cmd {
namespace {

using namespace testing::editing;

constexpr const char* kDetailRoute = "POST /activity/activityDetail";
constexpr const char* kCreateRoute = "POST /activity/updateActivity";
// Used only to check that nothing is sent there; the form goes out through kFormUpdateRoute.
constexpr const char* kFormRoute = "POST /activity/updateActivitySignList";

// Activity 45480 (support/edit_activity.h), logged in.
class EditDialogue : public CommandFixture {
 protected:
  // Only the detail is scripted here. A test that goes on to submit has to call acceptUpdates or
  // script the answers itself before it runs the command.
  EditDialogue() {
    login();
    scriptOk(kDetailRoute, kDetail);
  }


  // Both updates succeed; tests of a refusal script their own answers.
  void acceptUpdates() {
    scriptOk(kCreateRoute, "true");
    scriptOk(kFormUpdateRoute, "true");
  }

};

// The same activity without any form group.
class EditDialogueWithoutForm : public EditDialogue {
 protected:
  // The base constructor runs first and has already scripted the detail with its form, so the
  // transport is reset before the one without a form takes its place. Both updates are accepted
  // here, so these tests need no acceptUpdates.
  EditDialogueWithoutForm() {
    transport.reset();
    scriptOk(kDetailRoute, kDetailWithoutForm);
    scriptOk(kCreateRoute, "true");
    scriptOk(kFormUpdateRoute, "true");
  }
};

// Works on a small activity 7 whose JSON is written out here, so that a test can choose the values
// the dialogue starts from. The fixture does not log in by itself; each test calls login first.
class EditCommandTest : public CommandFixture {
 protected:
  // Only the begin varies. The end stays at 2026-06-30 23:59:59, and with no signList in the data
  // the form menu starts from an empty form.
  void scriptActivity(const std::string& begin) {
    transport.on("POST /activity/activityDetail", 200,
                 R"({"status":1,"data":{"activityDetail":{"id":7,"name":"晨跑","activityType":109,)"
                 R"("beginTime":")" +
                     begin + R"(","endTime":"2026-06-30 23:59:59","confirmWord":"打卡"}}})");
    transport.on("POST /activity/updateActivity", 200, R"({"status":1,"data":true})");
  }
};

// Two empty lines keep the name and skip the description, then the two times are answered. With
// today at 2026-05-27, the begin gets the default time 00:00:00, and +3 gives 27 + 3 = 30 May with
// the end's default 23:59:59. The input stops there, so the menu, the button text and the
// confirmation fall back to their defaults, and the update is still sent.
TEST_F(EditCommandTest, TodayAtTheStartQuestionIsTodayAtMidnight) {
  login();
  scriptActivity("2026-06-01 00:00:00");
  today = {2026, 5, 27};
  ASSERT_TRUE(run({"edit", "7"}, "\n\n今天\n+3\n").ok()) << err();
  EXPECT_NE(out().find("  活动时间:  2026-05-27 00:00:00 ~ 2026-05-30 23:59:59  "
                       "(原: 2026-06-01 00:00:00 ~ 2026-06-30 23:59:59)\n"),
            std::string::npos)
      << out();
  auto sent = transport.to("POST /activity/updateActivity");
  ASSERT_EQ(sent.size(), 1u);
  Result<json::Value> body = json::parse(sent[0].body);
  ASSERT_TRUE(body.ok());
  EXPECT_EQ((*body)["beginTime"], "2026-05-27 00:00:00");
  EXPECT_EQ((*body)["endTime"], "2026-05-30 23:59:59");
  // The dialogue never asks for the type, so the fetched one has to come back.
  EXPECT_EQ((*body)["activityType"], 109.0);
}

// The word is expanded to 2026-05-27 00:00:00 before it is compared, and that equals the current
// begin byte for byte. So the summary carries no mark with the old times, and runEdit returns
// before it asks for confirmation.
TEST_F(EditCommandTest, TodayThatIsAlreadyTheStartChangesNothing) {
  login();
  scriptActivity("2026-05-27 00:00:00");
  today = {2026, 5, 27};
  ASSERT_TRUE(run({"edit", "7"}, "\n\n今天\n").ok()) << err();
  EXPECT_NE(out().find("  活动时间:  2026-05-27 00:00:00 ~ 2026-06-30 23:59:59\n"),
            std::string::npos)
      << out();
  EXPECT_TRUE(out().ends_with("  没有任何修改，退出。\n")) << out();
  EXPECT_TRUE(transport.to("POST /activity/updateActivity").empty());
}

// The current values the service sent are offered and summed up as text,
// never as orders to the terminal, and go back to the service unchanged.
TEST_F(EditCommandTest, CurrentValuesAreShownNeutralisedAndSentBackAsReceived) {
  login();
  transport.on(
      "POST /activity/activityDetail", 200,
      R"({"status":1,"data":{"activityDetail":{"id":7,"name":"晨跑\u001b]0;x\u0007\n假行",)"
      R"("activityType":109,"beginTime":"2026-06-01 00:00:00",)"
      R"("endTime":"2026-06-30 23:59:59","confirmWord":"打卡"}}})");
  transport.on("POST /activity/updateActivity", 200, R"({"status":1,"data":true})");
  today = {2026, 5, 27};
  // The name is kept with an empty line while the times change; without some change no update
  // would be sent to look at.
  ASSERT_TRUE(run({"edit", "7"}, "\n\n今天\n+3\n").ok()) << err();
  // Escape, bell and line break each become one U+FFFD, three in all, while the printable
  // characters between them stay.
  const std::string shown = "晨跑\uFFFD]0;x\uFFFD\uFFFD假行";
  EXPECT_NE(out().find("  当前活动: " + shown + " (ID: 7, "), std::string::npos) << out();
  EXPECT_NE(out().find("  📌 活动名称 [" + shown + "]: "), std::string::npos) << out();
  EXPECT_NE(out().find("  活动名称:  " + shown + "\n"), std::string::npos) << out();
  EXPECT_EQ(out().find_first_of("\x1b\a"), std::string::npos) << out();
  // A line break let through would put the rest of the name on a line of its own, where it could
  // pass for the command's output.
  EXPECT_EQ(out().find("\n假行"), std::string::npos) << out();
  auto sent = transport.to("POST /activity/updateActivity");
  ASSERT_EQ(sent.size(), 1u);
  Result<json::Value> body = json::parse(sent[0].body);
  ASSERT_TRUE(body.ok());
  // Replacement is for display only. If the prompt handed back the shown text, merely keeping the
  // name would alter it at the service.
  EXPECT_EQ((*body)["name"], "晨跑\x1b]0;x\a\n假行");
}

// Changing a choice field's options from 初级/中级 to four sends the form
// with the quota and option ID of the two that stay.
TEST_F(EditCommandTest, ChangedOptionsKeepTheQuotasAndIdsOfTheOnesThatStay) {
  login();
  transport.on(
      "POST /activity/activityDetail", 200,
      R"({"status":1,"data":{"activityDetail":{"id":7,"name":"比赛","activityType":106,)"
      R"("beginTime":"2026-06-01 00:00:00","endTime":"2026-06-30 23:59:59","confirmWord":"报名"},)"
      R"("signList":[{"signListName":"报名信息","signField":[{"id":31,"fieldName":"组别","type":2,)"
      R"("isRequired":1,"sort":0,"content":"[{\"maxNum\":8,\"value\":\"初级\"},{\"maxNum\":8,\"value\":\"中级\"}]",)"
      R"("fmFieldNumList":[{"filedNumId":71,"itemId":31,"value":"初级","maxNum":8,"ifDel":2},)"
      R"({"filedNumId":72,"itemId":31,"value":"中级","maxNum":8,"ifDel":2}]}]}]}})");
  transport.on("POST /activity/updateActivity", 200, R"({"status":1,"data":true})");
  transport.on("POST /activity/updateSignList", 200, R"({"status":1,"data":true})");
  // Four empty lines pass the basic questions, 4 picks the option change in the menu and 1 the
  // field. The last three empty lines leave the menu, keep the button text and confirm.
  ASSERT_TRUE(run({"edit", "7"}, "\n\n\n\n4\n1\n初级,中级,高级,专业\n\n\n\n").ok()) << err();
  const auto sent = transport.to("POST /activity/updateSignList");
  ASSERT_EQ(sent.size(), 1u) << out();
  Result<json::Value> body = json::parse(sent[0].body);
  ASSERT_TRUE(body.ok());
  const json::Value& field = (*body)["signList"][0]["signField"][0];
  // Old entries are matched by their text: 初级 and 中级 keep IDs 71 and 72 and the quota 8, while 高级
  // and 专业 have no old entry and get -1 and no ID.
  EXPECT_EQ(
      json::write(field["fmFieldNumList"]),
      R"([{"filedNumId":71,"maxNum":8,"value":"初级"},{"filedNumId":72,"maxNum":8,"value":"中级"},)"
      R"({"maxNum":-1,"value":"高级"},{"maxNum":-1,"value":"专业"}])");
  // The content text has to agree with the list above on values and quotas, but it carries no IDs,
  // and no sort either since replaced options keep no place.
  EXPECT_EQ(field["content"], R"([{"maxNum":8,"value":"初级"},{"maxNum":8,"value":"中级"},)"
                              R"({"maxNum":-1,"value":"高级"},{"maxNum":-1,"value":"专业"}])");
  EXPECT_EQ(field["id"], 31.0);
}

TEST_F(EditDialogue, EnterEverywhereChangesNothingAndSendsNothing) {
  // Six bare Enters cover name, description, begin, end, menu and button text. With nothing
  // changed the confirmation is not reached, so no seventh is needed.
  for (const std::string input : {"", "\n\n\n\n\n\n"}) {
    ASSERT_TRUE(run({"edit", "45480"}, input).ok()) << err();
    EXPECT_EQ(out(), kHeaderAndBasics + kMenu + kButton +
                         "\n  ── 确认修改 ──\n  活动名称:  周末聚餐\n"
                         "  活动时间:  2026-06-01 00:00:00 ~ 2026-06-15 23:59:59\n"
                         "  按钮文案:  立即报名\n\n  没有任何修改，退出。\n");
  }
  // Requests add up over both runs: one detail fetch each and no update.
  EXPECT_EQ(transport.requests.size(), 2u);
  EXPECT_EQ(transport.to(kDetailRoute).size(), 2u);
  EXPECT_EQ(transport.to(kDetailRoute)[0].body, R"({"activityId":45480})");
}

TEST_F(EditDialogue, NewNameKeepsEverySettingTheDialogueDoesNotShow) {
  acceptUpdates();
  ASSERT_TRUE(run({"edit", "45480"}, "新名称\n\n\n\n\n\ny\n").ok()) << err();
  EXPECT_NE(out().find("\n  ── 确认修改 ──\n  活动名称:  新名称  (原: 周末聚餐)\n"
                       "  活动时间:  2026-06-01 00:00:00 ~ 2026-06-15 23:59:59\n"
                       "  按钮文案:  立即报名\n\n" +
                       kConfirm + "\n  ✅ 活动基本信息已更新\n" + kDone),
            std::string::npos)
      << out();
  EXPECT_TRUE(out().ends_with(kDone));
  // The whole body is compared, not just the name, so a fetched setting that got lost or altered
  // on the way would fail here.
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"name", "新名称"}}));
  // An untouched form must not be rewritten, which submit ensures by testing fieldsChanged.
  EXPECT_TRUE(transport.to(kFormUpdateRoute).empty());
  EXPECT_TRUE(transport.to(kFormRoute).empty());
}

TEST_F(EditDialogue, EveryBasicValueAndTheDescription) {
  acceptUpdates();
  // 07-31 is typed without a year and becomes 2026-07-31, with the end's default time 23:59:59.
  // The last empty line answers the confirmation, where Enter counts as yes.
  ASSERT_TRUE(run({"edit", "45480"}, "\n新描述\n2026-07-01\n07-31\n\n马上报名\n\n").ok()) << err();
  EXPECT_NE(
      out().find(
          "  活动名称:  周末聚餐\n"
          "  活动时间:  2026-07-01 00:00:00 ~ 2026-07-31 23:59:59  (原: 2026-06-01 00:00:00 ~ "
          "2026-06-15 23:59:59)\n"
          "  按钮文案:  马上报名  (原: 立即报名)\n\n"),
      std::string::npos)
      << out();
  // The description is checked only here, because the summary does not list it.
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"content", "新描述"},
                                                  {"beginTime", "2026-07-01 00:00:00"},
                                                  {"endTime", "2026-07-31 23:59:59"},
                                                  {"confirmWord", "马上报名"}}));
}

// A time the dialogue cannot use, typed (or, for a kept end before a moved
// start, left empty) between `before` and `after`: the question comes
// again with its reason, and the update is the one the answers without it
// make.
TEST_F(EditDialogue, RefusedTimesAreAskedForAgain) {
  struct Case {
    const char* name;
    std::string before;
    std::string refused;
    std::string after;
    std::string question;
    std::string reason;
  };
  // The default in brackets stays the fetched value when a question is repeated, so the refused
  // text is not offered back.
  const std::string start = "    开始时间 [2026-06-01 00:00:00]: ";
  const std::string end = "    结束时间 [2026-06-15 23:59:59]: ";
  // The first three answers are refused for what was typed. In the last case the kept end,
  // 2026-06-15 23:59:59, is refused only because the begin has moved past it to 2026-07-01; with
  // an unchanged begin askEditedTime lets a kept end through.
  const Case cases[] = {
      {"StartNoRealDate", "\n\n", "2026-02-30", "2026-07-01\n07-31\n\n\n\n", start,
       "日期或时间不存在，请重新输入"},
      {"EndUnknownWord", "\n\n2026-07-01\n", "昨天", "07-31\n\n\n\n", end,
       "无法识别的时间，请重新输入"},
      {"EndBeforeStart", "\n\n2026-07-01\n", "2026-06-30", "07-31\n\n\n\n", end,
       "结束时间不能早于开始时间，请重新输入"},
      {"KeptEndBeforeMovedStart", "\n\n2026-07-01\n", "", "07-31\n\n\n\n", end,
       "结束时间不能早于开始时间，请重新输入"},
  };
  acceptUpdates();
  const std::string expected =
      basicUpdate({{"beginTime", "2026-07-01 00:00:00"}, {"endTime", "2026-07-31 23:59:59"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The run without the refused answer comes first, to show that the remaining input alone leads
    // to the expected body.
    ASSERT_TRUE(run({"edit", "45480"}, c.before + c.after).ok()) << err();
    // Updates of earlier cases stay recorded, so the last one is this run's.
    EXPECT_EQ(transport.to(kCreateRoute).back().body, expected);
    ASSERT_TRUE(run({"edit", "45480"}, c.before + c.refused + "\n" + c.after).ok()) << err();
    EXPECT_NE(out().find(c.question + "  ⚠️  " + c.reason + "\n" + c.question),
              std::string::npos)
        << out();
    EXPECT_EQ(transport.to(kCreateRoute).back().body, expected);
  }
}

// Guards against asking forever once no further line can come. The end question then settles for
// its current value, and only the begin differs from the fetched data.
TEST_F(EditDialogue, EndOfInputAfterARefusedTimeKeepsTheCurrentOne) {
  acceptUpdates();
  // The kept end lies before the new start and is refused once; then the
  // input has ended and it is taken as before.
  ASSERT_TRUE(run({"edit", "45480"}, "\n\n2026-07-01\n").ok()) << err();
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"beginTime", "2026-07-01 00:00:00"}}));
}

TEST_F(EditDialogue, DescriptionAloneIsAChange) {
  acceptUpdates();
  // The input ends after the description, so the remaining questions keep their values and the
  // confirmation takes its default, yes. The summary shows no changed value, yet basicsChanged
  // counts the description.
  ASSERT_TRUE(run({"edit", "45480"}, "\n说明\n").ok()) << err();
  EXPECT_NE(out().find("  按钮文案:  立即报名\n\n" + kConfirm + "\n  ✅ 活动基本信息已更新\n"),
            std::string::npos)
      << out();
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"content", "说明"}}));
  EXPECT_TRUE(transport.to(kFormUpdateRoute).empty());
}

TEST_F(EditDialogue, DeleteRenameAddAndDeleteAgainOnTheWorkingForm) {
  acceptUpdates();
  const std::string input =
      "\n\n\n\n"
      "2\n2\n"                              // delete 性别: stays, marked
      "3\n3\n电话\n"                        // 手机号 is still number 3
      "1\n备注\n9\n\n爱好\n4\nn\nA,,B\n\n"  // add 4 and 5
      "2\n5\n"                              // delete the new 爱好: gone
      "\n\n"                                // menu done, button kept
      "y\n";
  ASSERT_TRUE(run({"edit", "45480"}, input).ok()) << err();
  EXPECT_NE(out().find("  🗑️  已删除: 性别\n"), std::string::npos);
  EXPECT_NE(out().find("  ✏️  手机号 → 电话\n"), std::string::npos);
  // Numbering goes on from the three fetched fields, since the deleted 性别 still holds its place.
  EXPECT_NE(out().find("    [字段 4] 字段名称（直接回车结束添加）: "), std::string::npos);
  EXPECT_NE(out().find("  🗑️  已删除: 爱好\n"), std::string::npos);
  // 性别 is listed although it is marked for deletion, because the summary walks the entire working
  // form. 爱好 is missing, as a field added in this dialogue is removed outright.
  EXPECT_NE(out().find("  按钮文案:  立即报名\n"
                       "  填表项:\n    1. 姓名 [文本]\n    2. 性别 [单选]\n    3. 电话 [手机号]\n"
                       "    4. 备注 [多行文本]\n\n" +
                       kConfirm + "\n  ✅ 活动基本信息已更新\n  ✅ 填表项已更新\n" + kDone),
            std::string::npos)
      << out();

  // Deleting a fetched field means sending it with ifDel 1 and everything else as it was; leaving
  // it out of the list would not match the expected form.
  nlohmann::json gender = kGender;
  gender["ifDel"] = 1;
  nlohmann::json phone = kPhone;
  phone["fieldName"] = "电话";
  // The new field is fourth, hence sort 3, and has no ID yet. The empty line after its type 9
  // accepted the default for required, hence isRequired 1.
  const nlohmann::json added =
      nlohmann::json::parse(R"({"fieldName":"备注","ifDel":2,"isRequired":1,"sort":3,"type":9})");
  EXPECT_EQ(only(kFormUpdateRoute).body, formUpdate("基本信息", {kName, gender, phone, added}));
  // The basic data is sent even when only the form changed. The name given here is the current
  // one, so this is the update without any edit.
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"name", "周末聚餐"}}));
}

TEST_F(EditDialogue, ReplacedOptionsLoseTheirQuotasAndIds) {
  acceptUpdates();
  ASSERT_TRUE(run({"edit", "45480"}, "\n\n\n\n4\n2\nA, B\n\n\n\n").ok()) << err();
  // Typed input is not echoed, so each question runs straight into the output that follows it.
  EXPECT_NE(out().find("  可修改选项的字段:\n    2. 性别 [单选]\n"
                       "    要修改第几个（序号） []:   当前单选选项: 男, 女\n"
                       "    新单选选项（逗号分隔）:   ✅ 选项已更新\n"),
            std::string::npos)
      << out();
  // The blank in "A, B" is trimmed away. Neither value matches 男 or 女, so there is nothing to
  // carry over and both start at -1 without an ID.
  nlohmann::json gender = kGender;
  gender["fmFieldNumList"] =
      nlohmann::json::parse(R"([{"maxNum":-1,"value":"A"},{"maxNum":-1,"value":"B"}])");
  gender["content"] = R"([{"maxNum":-1,"value":"A"},{"maxNum":-1,"value":"B"}])";
  EXPECT_EQ(only(kFormUpdateRoute).body, formUpdate("基本信息", {kName, gender, kPhone}));
}

TEST_F(EditDialogueWithoutForm, AddedFieldsGoOutUnderTheDefaultGroupName) {
  ASSERT_TRUE(run({"edit", "45480"}, "\n\n\n\n1\n性别\n2\n\n男, ,女\n\n\n\n\n").ok()) << err();
  EXPECT_NE(out().find("  当前活动: 周末聚餐 (ID: 45480, 打卡brivon)\n"), std::string::npos);
  EXPECT_NE(out().find("\n  ── 填表项管理 ──\n  当前无填表项\n"), std::string::npos);
  // The blank piece in the middle is dropped after the places were given out, so 女 has sort 2. The
  // field's own sort is 0, being the first in an empty form.
  const nlohmann::json added = nlohmann::json::parse(
      R"({"content":"[{\"maxNum\":-1,\"sort\":0,\"value\":\"男\"},{\"maxNum\":-1,\"sort\":2,\"value\":\"女\"}]",)"
      R"("fieldName":"性别","ifDel":2,"isRequired":1,"sort":0,"type":2})");
  // With no group to take a name from, workingFormOf falls back to 报名信息.
  EXPECT_EQ(only(kFormUpdateRoute).body, formUpdate("报名信息", nlohmann::json::array({added})));
}

TEST_F(EditDialogueWithoutForm, AddingThenDeletingLeavesNoFormToSend) {
  ASSERT_TRUE(run({"edit", "45480"}, "\n\n\n\n1\n备注\n\n\n\n2\n1\n\n\ny\n").ok()) << err();
  EXPECT_NE(out().find("  🗑️  已删除: 备注\n"), std::string::npos) << out();
  // The form changed, so the basic data is still confirmed and sent.
  EXPECT_EQ(transport.to(kCreateRoute).size(), 1u);
  // Adding and deleting leaves fieldsChanged set but no field behind, and submit needs both a
  // change and a field before it sends the form.
  EXPECT_TRUE(transport.to(kFormUpdateRoute).empty());
  EXPECT_TRUE(out().ends_with("\n  ✅ 活动基本信息已更新\n" + kDone)) << out();
}

TEST_F(EditDialogue, DecliningSendsNothing) {
  ASSERT_TRUE(run({"edit", "45480"}, "新名称\n\n\n\n\n\nn\n").ok()) << err();
  EXPECT_TRUE(out().ends_with(kConfirm + "  已取消修改。\n")) << out();
  // The one request is the detail fetch.
  EXPECT_EQ(transport.requests.size(), 1u);
}

TEST_F(EditDialogue, EndOfInputKeepsTheRestAndConfirms) {
  acceptUpdates();
  // A last line without a line break still counts as the name. After it each question takes its
  // default, and the confirmation's default is yes.
  ASSERT_TRUE(run({"edit", "45480"}, "新名称").ok()) << err();
  EXPECT_EQ(only(kCreateRoute).body, basicUpdate({{"name", "新名称"}}));
}

TEST_F(EditDialogue, RefusedFormUpdateOnlyWarns) {
  scriptOk(kCreateRoute, "true");
  scriptRefusal(kFormUpdateRoute, "表单锁定");
  // Deleting the first field makes the form count as changed, so the update that is refused gets
  // sent. The command still succeeds: the basic data is saved by then, and the closing line
  // follows the warning.
  ASSERT_TRUE(run({"edit", "45480"}, "\n\n\n\n2\n1\n\n\ny\n").ok()) << err();
  EXPECT_TRUE(out().ends_with(
      "\n  ✅ 活动基本信息已更新\n  ⚠️  填表项更新失败: 表单锁定\n" +
      kDone))
      << out();
}

}  // namespace
}  // namespace brivon::cmd
