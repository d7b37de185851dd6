// The response lines of the changing commands: the service's data is shown
// as one value, so a line break or separator inside it forges no line.
#include "cmd/shared/confirm.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

// Raw JSON with a real line break between tokens and a raw U+2028 inside a
// string, both valid JSON.
const std::string kForgingData = "{\"a\":1,\n\"b\":\"\u2028  ✅ 已完成\"}";
const std::string kShownData = "{\"a\":1,\uFFFD\"b\":\"\uFFFD  ✅ 已完成\"}";

const std::string kDetail =
    R"({"status":1,"data":{"activityDetail":{"id":5,"name":"晨跑","fmStatus":"1",)"
    R"("beginTime":"2027-03-01 00:00:00","endTime":"2027-03-10 23:59:59"},)"
    R"("signList":[{"signField":[{"id":1,"fieldName":"姓名","type":1,"isRequired":1}]}]}})";

using ResponseLines = CommandFixture;

TEST_F(ResponseLines, TheServiceDataIsOneValueInItsLine) {
  struct Case {
    std::vector<std::string> line;
    std::string route;
    std::string shownLine;
  };
  const Case cases[] = {
      {{"delete", "5"}, "POST /mine/delActivity", "  ✅ 活动 5 已删除 (响应: " + kShownData + ")\n"},
      {{"stop", "5", "--confirm"},
       "POST /activity/earlyTermination",
       "  响应: " + kShownData + "\n"},
      {{"restart", "5", "--confirm"},
       "POST /activity/restartActivity",
       "  响应: " + kShownData + "\n"},
      {{"update", "5", "-n", "新"},
       "POST /activity/updateActivity",
       "  响应: " + kShownData + "\n"},
      {{"sign", "5", "--field", "姓名=张三"},
       "POST /activity/sign",
       "  报名成功! 响应: " + kShownData + "\n"},
  };
  login();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line[0]);
    transport.on("POST /activity/activityDetail", 200, kDetail);
    transport.on(c.route, 200, "{\"status\":1,\"data\":" + kForgingData + "}");
    Status s = run(c.line);
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_NE(out().find(c.shownLine), std::string::npos) << out();
    EXPECT_EQ(out().find("\n\"b\""), std::string::npos) << out();
    EXPECT_EQ(out().find("\u2028"), std::string::npos) << out();
  }
}

}  // namespace
}  // namespace brivon::cmd
