#include "cmd/activity/update.h"

#include <gtest/gtest.h>

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

struct ClockInfoCase {
  const char* name;
  std::string data;       // the detail fetch's data
  std::string fmClockIn;  // expected member as JSON; empty: absent
};

void PrintTo(const ClockInfoCase& c, std::ostream* os) { *os << c.name; }

class MergeClockInfoTest : public ::testing::TestWithParam<ClockInfoCase> {};

TEST_P(MergeClockInfoTest, OnlyAnObjectBecomesFmClockIn) {
  const ClockInfoCase& c = GetParam();
  Result<json::Value> data = json::parse(c.data);
  ASSERT_TRUE(data.ok()) << data.message();
  UpdateOptions opts;
  opts.name = "n";
  const json::Value body = mergeUpdateBody(*data, opts, 45480).object();
  if (c.fmClockIn.empty()) {
    EXPECT_FALSE(body.contains("fmClockIn")) << json::write(body);
  } else {
    ASSERT_TRUE(body.contains("fmClockIn")) << json::write(body);
    EXPECT_EQ(json::write(body["fmClockIn"]), c.fmClockIn);
  }
}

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

TEST(MergeUpdateBody, LaterLayersWin) {
  Result<json::Value> data = json::parse(
      R"({"activityDetail":{"id":1,"name":"旧","content":"旧描述","activityMode":3,"goods":null}})");
  ASSERT_TRUE(data.ok());
  UpdateOptions opts;
  opts.name = "新";
  opts.end = "E";
  json::Value body = mergeUpdateBody(*data, opts, -3).object();
  EXPECT_EQ(body["id"], -3);
  EXPECT_TRUE(body["id"].is_number_integer());
  EXPECT_EQ(body["name"], "新");
  EXPECT_EQ(body["content"], "旧描述");  // no -c: the detail's stays
  EXPECT_EQ(body["beginTime"], "");      // neither flag nor detail: the default
  EXPECT_EQ(body["endTime"], "E");
  EXPECT_EQ(body["activityMode"], 3.0);
  EXPECT_EQ(body["goods"], json::Value::array());  // a null does not wipe the default
}

using UpdateCommand = CommandFixture;

TEST_F(UpdateCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"update", "-n", "x"}, "accepts 1 arg(s), received 0");
}

// Bare dates are completed as create completes them; an impossible date, or
// an end before the begin (a new one against the one kept), is refused
// before the change is sent.
TEST_F(UpdateCommand, TimesAreCompletedAndCheckedBeforeTheChange) {
  const std::string detail =
      R"({"status":1,"data":{"activityDetail":{"id":5,"name":"旧",)"
      R"("beginTime":"2027-03-01 00:00:00","endTime":"2027-03-10 23:59:59"}}})";
  struct Case {
    std::vector<std::string> flags;
    std::string message;  // empty: sent
    bool fetched;         // the detail was read before the refusal
  };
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
  login();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    transport.requests.clear();
    transport.on("POST /activity/activityDetail", 200, detail);
    transport.on("POST /activity/updateActivity", 200, R"({"status":1,"data":true})");
    std::vector<std::string> line = {"update", "45480"};
    line.insert(line.end(), c.flags.begin(), c.flags.end());
    Status s = run(line);
    EXPECT_EQ(transport.to("POST /activity/activityDetail").size(), c.fetched ? 1u : 0u);
    if (!c.message.empty()) {
      ASSERT_FALSE(s.ok());
      EXPECT_EQ(s.message(), c.message);
      EXPECT_TRUE(transport.to("POST /activity/updateActivity").empty());
      continue;
    }
    ASSERT_TRUE(s.ok()) << s.message();
    const auto sent = transport.to("POST /activity/updateActivity");
    ASSERT_EQ(sent.size(), 1u);
    Result<json::Value> body = json::parse(sent[0].body);
    ASSERT_TRUE(body.ok());
    EXPECT_EQ((*body)["endTime"], "2027-03-05 23:59:59");
    EXPECT_EQ((*body)["beginTime"], "2027-03-01 00:00:00");
    EXPECT_NE(out().find("  结束时间: 2027-03-05 23:59:59\n"), std::string::npos) << out();
  }
}

}  // namespace
}  // namespace brivon::cmd
