// edit driven in process, where the day matters: smart dates typed at the
// time questions count from the fixture's fixed clock.
#include "cmd/wizard/edit.h"

#include <gtest/gtest.h>

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

class EditCommandTest : public CommandFixture {
 protected:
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
  EXPECT_EQ((*body)["activityType"], 109.0);
}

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
  ASSERT_TRUE(run({"edit", "7"}, "\n\n今天\n+3\n").ok()) << err();
  const std::string shown = "晨跑\uFFFD]0;x\uFFFD\uFFFD假行";
  EXPECT_NE(out().find("  当前活动: " + shown + " (ID: 7, "), std::string::npos) << out();
  EXPECT_NE(out().find("  📌 活动名称 [" + shown + "]: "), std::string::npos) << out();
  EXPECT_NE(out().find("  活动名称:  " + shown + "\n"), std::string::npos) << out();
  EXPECT_EQ(out().find_first_of("\x1b\a"), std::string::npos) << out();
  EXPECT_EQ(out().find("\n假行"), std::string::npos) << out();
  auto sent = transport.to("POST /activity/updateActivity");
  ASSERT_EQ(sent.size(), 1u);
  Result<json::Value> body = json::parse(sent[0].body);
  ASSERT_TRUE(body.ok());
  EXPECT_EQ((*body)["name"], "晨跑\x1b]0;x\a\n假行");
}

}  // namespace
}  // namespace brivon::cmd
