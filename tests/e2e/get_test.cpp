// get through the real binary: the failures' exit status and report on
// standard error, and the activity-ID argument rules (the detail block and
// the form items are tested in-process, in src/cmd/activity/get_test.cpp).
#include "support/e2e/activity_fixture.h"
#include "support/get_detail.h"

namespace brivon::e2e {
namespace {

using namespace testing::getting;

constexpr const char* kItemsRoute = "POST /activity/activityListItems";

using GetTest = ActivityTest;

// The cases fail at different stages: status 0 makes the service's own msg the reason, while
// status 1 gets past the envelope and fails when the data is decoded, as with an array where an
// object is expected.
TEST_F(GetTest, DetailFailuresFailTheCommand) {
  struct Case {
    std::string envelope;
    std::string message;  // exact, or the start when it ends in ": "
  };
  const Case cases[] = {
      {R"({"status":0,"msg":"活动不存在"})", "获取活动详情失败: 活动不存在"},
      {R"({"status":1,"data":{"activityDetail":{"fmStatus":1}}})", "解析活动详情失败: "},
      {R"({"status":1,"data":[]})", "解析活动详情失败: "},
  };
  for (const Case& c : cases) {
    // A new service for each case keeps the request count below to that case alone; its URL is new
    // too, so the login is made again.
    testing::FakeService service;
    box.loginAt(service.url());
    service.on(kDetailRoute, c.envelope);
    RunResult r = box.run({"--server", service.url(), "get", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // rfind with position 0 can match only at the start, so 0 means that the report begins with
    // this text; anything may follow it.
    EXPECT_EQ(r.err.rfind("Error: " + c.message, 0), 0u) << r.err;
    // One request means that the form items are not asked for once the detail has failed.
    EXPECT_EQ(service.requests().size(), 1u);
  }
}

TEST_F(GetTest, NeedsExactlyOneArgument) {
  RunResult r = brivon({"get"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The whole text is compared, so a change to any flag's help or default shows up here. The
  // message comes twice, before the usage and after it.
  EXPECT_EQ(r.err,
            "Error: accepts 1 arg(s), received 0\n"
            "Usage:\n  brivon get [activityId] [flags]\n\n"
            "Flags:\n  -h, --help   help for get\n"
            "      --json   以 JSON 输出服务返回的数据（供脚本使用）\n\n"
            "Global Flags:\n"
            "      --appid string    小程序 appid (default \"wx5d3c1f0e9b7a2468\")\n"
            "      --server string   后端服务地址 (default \"https://api.brivon.cn\")\n"
            "      --show string     登录二维码和海报显示在哪里: viewer 查看器, terminal 终端内, "
            "none 只显示路径和地址, auto 没有图形界面时在终端内; Windows 上总用查看器 (default "
            "\"auto\")\n"
            "\n"
            "accepts 1 arg(s), received 0\n");
  RunResult two = brivon({"get", "1", "2"});
  EXPECT_EQ(two.status, 1);
  EXPECT_EQ(two.err.rfind("Error: accepts 1 arg(s), received 2\n", 0), 0u) << two.err;
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(GetTest, MissingLoginIsReportedBeforeABadId) {
  // Both the login and the ID are now bad, so the message tells which check runs first.
  std::filesystem::remove(box.configDir() / "config.json");
  RunResult r = brivon({"get", "abc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 未登录，请先执行 brivon login\n", 0), 0u) << r.err;
}

TEST_F(GetTest, IdMustBeASignedDecimal) {
  // The last value is 2^63, one more than a signed 64-bit integer holds. The padded values show
  // that spaces are not trimmed.
  for (std::string bad :
       {"abc", "12.5", "0x1F", " 1", "1 ", "", "+", "1_000", "9223372036854775808"}) {
    // After "--" each value is taken as an argument, whatever its first character.
    RunResult r = brivon({"get", "--", bad});
    EXPECT_EQ(r.status, 1) << bad;
    EXPECT_EQ(r.err.rfind("Error: 活动ID必须是数字\n", 0), 0u) << bad << ": " << r.err;
    EXPECT_TRUE(r.err.ends_with("\n\n活动ID必须是数字\n")) << r.err;
  }
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(GetTest, ANegativeIdWithoutDashDashIsAFlag) {
  RunResult r = brivon({"get", "-3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: unknown shorthand flag: '3' in -3\nUsage:\n", 0), 0u) << r.err;
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(GetTest, ShowsTheDetailAndTheFormItems) {
  svc.ok(kDetailRoute, detailData(R"(,"activityKey":"k-1","activityType":106,"fmStatus":"1")"));
  // Only isRequired 1 prints 必填; 2, 0 and a missing field print 选填. Type 14 has no label, so its
  // number is shown.
  svc.ok(
      kItemsRoute,
      R"([{"fieldName":"姓名","type":1,"isRequired":1},{"fieldName":"性别","type":2,"isRequired":2},)"
      R"({"fieldName":"照片","type":14,"isRequired":0},{"fieldName":"人数","type":13}])");
  RunResult r = brivon({"get", "45480"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The ID line shows the service's id, not the typed one.
  EXPECT_EQ(r.out, detailBlock("k-1", "brivon报名", "进行中") +
                       "  填表项:\n    - 姓名 (文本, 必填)\n    - 性别 (单选, 选填)\n"
                       "    - 照片 (类型14, 选填)\n    - 人数 (数量, 选填)\n\n");
  EXPECT_EQ(only(kDetailRoute).body, R"({"activityId":45480})");
  // The items are requested by the activityKey from the detail reply, not by the typed ID, so the
  // detail must come first.
  EXPECT_EQ(only(kItemsRoute).body, R"({"activityKey":"k-1"})");
  EXPECT_EQ(only(kDetailRoute).header("Access-Token"), "tok-a");
}

}  // namespace
}  // namespace brivon::e2e
