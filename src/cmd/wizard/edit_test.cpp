// edit driven in process, where the day matters: smart dates typed at the
// time questions count from the fixture's fixed clock.
#include "cmd/wizard/edit.h"

#include <gtest/gtest.h>

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

// Adds a small scripted activity to the command fixture, for cases where just the begin time
// matters.
class EditCommandTest : public CommandFixture {
 protected:
  // The raw string is cut in two so that begin can be spliced in; it goes in unescaped and must be
  // plain date text. The update is scripted to succeed even for the case that expects none, so a
  // request sent by mistake would show up in the transport's record.
  void scriptActivity(const std::string& begin) {
    transport.on("POST /activity/activityDetail", 200,
                 R"({"status":1,"data":{"activityDetail":{"id":7,"name":"晨跑","activityType":109,)"
                 R"("beginTime":")" +
                     begin + R"(","endTime":"2026-06-30 23:59:59","confirmWord":"打卡"}}})");
    transport.on("POST /activity/updateActivity", 200, R"({"status":1,"data":true})");
  }
};

TEST_F(EditCommandTest, TodayAtTheStartQuestionIsTodayAtMidnight) {
  login();
  scriptActivity("2026-06-01 00:00:00");
  today = {2026, 5, 27};
  // Two blank answers keep what is offered, 今天 answers the start question and +3 the end question.
  // Later questions meet the end of input and take their defaults.
  ASSERT_TRUE(run({"edit", "7"}, "\n\n今天\n+3\n").ok()) << err();
  // With today at 2026-05-27, 今天 gives that day at 00:00:00 and +3 gives 2026-05-30 at 23:59:59: a
  // start opens its day and an end closes it.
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
  // The dialogue does not ask for the type; it is carried over from the fetched detail.
  EXPECT_EQ((*body)["activityType"], 109.0);
}

TEST_F(EditCommandTest, TodayThatIsAlreadyTheStartChangesNothing) {
  login();
  scriptActivity("2026-05-27 00:00:00");
  today = {2026, 5, 27};
  // Here 今天 resolves to the very string the service sent, so the byte comparison finds no
  // difference although something was typed.
  ASSERT_TRUE(run({"edit", "7"}, "\n\n今天\n").ok()) << err();
  // The line ends right after the times, which shows that no "(原: ...)" part was added.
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
  ASSERT_TRUE(run({"edit", "7"}, "\n\n今天\n+3\n").ok()) << err();
  // ESC, BEL and the newline each become one U+FFFD, while the printable "]0;x" between them
  // stays.
  const std::string shown = "晨跑\uFFFD]0;x\uFFFD\uFFFD假行";
  // The name is checked in three places: the heading, the default inside the question and the
  // summary.
  EXPECT_NE(out().find("  当前活动: " + shown + " (ID: 7, "), std::string::npos) << out();
  EXPECT_NE(out().find("  📌 活动名称 [" + shown + "]: "), std::string::npos) << out();
  EXPECT_NE(out().find("  活动名称:  " + shown + "\n"), std::string::npos) << out();
  EXPECT_EQ(out().find_first_of("\x1b\a"), std::string::npos) << out();
  // A newline passed through would let the rest of the name pose as a line of its own.
  EXPECT_EQ(out().find("\n假行"), std::string::npos) << out();
  auto sent = transport.to("POST /activity/updateActivity");
  ASSERT_EQ(sent.size(), 1u);
  Result<json::Value> body = json::parse(sent[0].body);
  ASSERT_TRUE(body.ok());
  // The blank answer returned the name itself and not its displayed form, so the control
  // characters survive the round trip.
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
  // Four blanks keep the values asked for first, 4 opens option editing, 1 picks 组别 and the next
  // line is its new option list. The blank after that leaves the menu, and the rest accept
  // defaults.
  ASSERT_TRUE(run({"edit", "7"}, "\n\n\n\n4\n1\n初级,中级,高级,专业\n\n\n\n").ok()) << err();
  const auto sent = transport.to("POST /activity/updateSignList");
  ASSERT_EQ(sent.size(), 1u) << out();
  Result<json::Value> body = json::parse(sent[0].body);
  ASSERT_TRUE(body.ok());
  const json::Value& field = (*body)["signList"][0]["signField"][0];
  // 初级 and 中级 match by text and keep IDs 71 and 72 with quota 8; 高级 and 专业 match nothing, so they
  // carry no ID and get -1.
  EXPECT_EQ(
      json::write(field["fmFieldNumList"]),
      R"([{"filedNumId":71,"maxNum":8,"value":"初级"},{"filedNumId":72,"maxNum":8,"value":"中级"},)"
      R"({"maxNum":-1,"value":"高级"},{"maxNum":-1,"value":"专业"}])");
  // The content string has to tell the same story as the list: the same values, order and quotas,
  // without IDs.
  EXPECT_EQ(field["content"], R"([{"maxNum":8,"value":"初级"},{"maxNum":8,"value":"中级"},)"
                              R"({"maxNum":-1,"value":"高级"},{"maxNum":-1,"value":"专业"}])");
  EXPECT_EQ(field["id"], 31.0);
}

}  // namespace
}  // namespace brivon::cmd
