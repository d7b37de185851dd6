// get through the real binary: the detail block, the form items, and the
// activity-ID argument rules.
#include "support/e2e/activity_fixture.h"

namespace brivon::e2e {
namespace {

constexpr const char* kItemsRoute = "POST /activity/activityListItems";

using GetTest = ActivityTest;

std::string detailData(const std::string& members) {
  return R"({"activityDetail":{"id":99,"name":"周末聚餐","beginTime":"2026-05-27 00:00:00",)"
         R"("endTime":"2026-06-01 23:59:59","signNum":12,"browseNum":345,"publisher":"发布者",)"
         R"("nickname":"小明")" +
         members + R"(},"signList":[]})";
}

std::string detailBlock(const std::string& key, const std::string& type,
                        const std::string& status) {
  return "\n  活动名称: 周末聚餐\n  活动ID:   99\n  活动Key:  " + key + "\n  活动类型: " + type +
         "\n  活动状态: " + status +
         "\n  开始时间: 2026-05-27 00:00:00\n  结束时间: 2026-06-01 23:59:59\n"
         "  报名人数: 12\n  浏览次数: 345\n  创建者:   小明\n\n";
}

TEST_F(GetTest, ShowsTheDetailAndTheFormItems) {
  svc.ok(kDetailRoute, detailData(R"(,"activityKey":"k-1","activityType":106,"fmStatus":"1")"));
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
  EXPECT_EQ(only(kItemsRoute).body, R"({"activityKey":"k-1"})");
  EXPECT_EQ(only(kDetailRoute).header("Access-Token"), "tok-a");
}

TEST_F(GetTest, NamesFallBackToTheRawValues) {
  struct Case {
    std::string members;
    std::string type;
    std::string status;
  };
  const Case cases[] = {
      {R"(,"activityType":0,"fmStatus":"4")", "类型0", "4"},
      {R"(,"activityType":109,"fmStatus":"")", "打卡brivon", ""},
      {R"(,"activityType":101,"fmStatus":"2")", "收费报名", "已结束"},
      {R"(,"activityType":107,"fmStatus":"3")", "类型107", "未开始"},
  };
  for (const Case& c : cases) {
    testing::FakeService service;
    box.loginAt(service.url());
    service.ok(kDetailRoute, detailData(c.members));
    RunResult r = box.run({"--server", service.url(), "get", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without a key there is no second call.
    EXPECT_EQ(r.out, detailBlock("", c.type, c.status));
    EXPECT_EQ(service.requests().size(), 1u);
  }
}

TEST_F(GetTest, FormItemProblemsLeaveTheFormOut) {
  for (std::string items : {R"({"status":0,"msg":"无权限"})", R"({"status":1,"data":[]})",
                            R"({"status":1,"data":null})", R"({"status":1,"data":{"a":1}})",
                            R"({"status":1,"data":[{"fieldName":"x","type":"1"}]})"}) {
    SCOPED_TRACE(items);
    testing::FakeService service;
    box.loginAt(service.url());
    service.ok(kDetailRoute, detailData(R"(,"activityKey":"k","activityType":106,"fmStatus":"1")"));
    service.on(kItemsRoute, items);
    RunResult r = box.run({"--server", service.url(), "get", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, detailBlock("k", "brivon报名", "进行中"));
    EXPECT_EQ(service.to(kItemsRoute).size(), 1u);
  }
}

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
    testing::FakeService service;
    box.loginAt(service.url());
    service.on(kDetailRoute, c.envelope);
    RunResult r = box.run({"--server", service.url(), "get", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Error: " + c.message, 0), 0u) << r.err;
    EXPECT_EQ(service.requests().size(), 1u);
  }
}

TEST_F(GetTest, NeedsExactlyOneArgument) {
  RunResult r = brivon({"get"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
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
  std::filesystem::remove(box.configDir() / "config.json");
  RunResult r = brivon({"get", "abc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 未登录，请先执行 brivon login\n", 0), 0u) << r.err;
}

TEST_F(GetTest, IdMustBeASignedDecimal) {
  for (std::string bad :
       {"abc", "12.5", "0x1F", " 1", "1 ", "", "+", "1_000", "9223372036854775808"}) {
    RunResult r = brivon({"get", "--", bad});
    EXPECT_EQ(r.status, 1) << bad;
    EXPECT_EQ(r.err.rfind("Error: 活动ID必须是数字\n", 0), 0u) << bad << ": " << r.err;
    EXPECT_TRUE(r.err.ends_with("\n\n活动ID必须是数字\n")) << r.err;
  }
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(GetTest, SignsAreAccepted) {
  svc.ok(kDetailRoute, detailData(""));
  EXPECT_EQ(brivon({"get", "+45480"}).status, 0);
  EXPECT_EQ(brivon({"get", "--", "-3"}).status, 0);
  EXPECT_EQ(brivon({"get", "--", "-9223372036854775808"}).status, 0);
  auto reqs = svc.to(kDetailRoute);
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_EQ(reqs[0].body, R"({"activityId":45480})");
  EXPECT_EQ(reqs[1].body, R"({"activityId":-3})");
  EXPECT_EQ(reqs[2].body, R"({"activityId":-9223372036854775808})");
}

TEST_F(GetTest, ANegativeIdWithoutDashDashIsAFlag) {
  RunResult r = brivon({"get", "-3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: unknown shorthand flag: '3' in -3\nUsage:\n", 0), 0u) << r.err;
  EXPECT_TRUE(svc.requests().empty());
}

}  // namespace
}  // namespace brivon::e2e
