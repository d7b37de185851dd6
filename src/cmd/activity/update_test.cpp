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
  json::Value body = mergeUpdateBody(*data, opts, 45480);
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
  json::Value body = mergeUpdateBody(*data, opts, -3);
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

}  // namespace
}  // namespace brivon::cmd
