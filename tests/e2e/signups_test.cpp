// signups through the real binary: the heading, each record's line and
// answers by the sign-up text rules, paging, and the failures.
#include "support/e2e/signup_fixture.h"

namespace brivon::e2e {
namespace {

using SignupsTest = SignupTest;

// The count of 3 comes from signupDetail(3), not from the list: the first test's list reports a
// total of 4 and this heading stays the same. A test that expects it must script the detail with
// that value.
const std::string kHeading = "\n  活动: 周末聚餐 (ID: 45480, 报名人数: 3)\n" + kSeparator;

// The records are a full one, one that is no object, one with a string ID, and one with only an
// ID. The 42 still takes number 2, so later records keep their positions. Record 3 has an empty
// nickname and falls back to name; its sign_info, written as a plain array instead of through
// signInfo(), prints no answers.
TEST_F(SignupsTest, ListsEachRecordWithItsAnswers) {
  svc.ok(kDetailRoute, signupDetail(3));
  svc.ok(
      kSignListRoute,
      pageData(
          {
              R"({"id":123456789,"nickname":"阿花","sign_index":1,"add_time":"2026-05-27 10:00:00",)" +
                  signInfo(R"([{"fieldName":"手机号","value":13800138000},)"
                           R"({"field_name":"电话","value":[13800138000]},)"
                           R"({"fieldName":"爱好","value":["牡丹","百合"]},)"
                           R"({"value":"无标签"},{"fieldName":"空","value":null}])") +
                  "}",
              R"(42)",
              R"({"id":"A-7","nickname":"","name":"张三","sign_info":[{"fieldName":"x","value":1}]})",
              R"({"id":5})",
          },
          4));
  RunResult r = brivon({"signups", "45480"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A number as the whole value keeps its digits (13800138000), while the same number inside an
  // array prints as 1.3800138e+10. The entry without a label is dropped; a null value keeps its
  // label with nothing after it.
  EXPECT_EQ(r.out, kHeading +
                       "  共 4 条报名记录 (第 1 页)\n"
                       "  1. [阿花] [订单123456789] (#1)  2026-05-27 10:00:00\n"
                       "     手机号: 13800138000\n"
                       "     电话: 1.3800138e+10\n"
                       "     爱好: 牡丹, 百合\n"
                       "     空: \n"
                       "  2. 解析失败\n"
                       "  3. [张三] [订单A-7]\n"
                       "  4. [] [订单5]\n"
                       "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(bodies(kDetailRoute), std::vector<std::string>{R"({"activityId":45480})"});
  // Without -p and --size the command asks for page 1 with 20 records.
  EXPECT_EQ(bodies(kSignListRoute), std::vector<std::string>{listBody(1, 20)});
}

// The number in front restarts at 1 on each page: with 5 per page, the 11th record opens page 3
// and prints as "1.", while (#11) is its own sign_index.
TEST_F(SignupsTest, PassesThePageAndSizeAndNumbersFromOne) {
  svc.ok(kDetailRoute, signupDetail(3));
  svc.ok(kSignListRoute, pageData({R"({"id":11,"nickname":"甲","sign_index":11})"}, 11));
  RunResult r = brivon({"signups", "45480", "-p", "3", "--size=5"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kHeading + "  共 11 条报名记录 (第 3 页)\n  1. [甲] [订单11] (#11)\n\n");
  EXPECT_EQ(bodies(kSignListRoute), std::vector<std::string>{listBody(3, 5)});
}

TEST_F(SignupsTest, AnEmptyOrMissingListShowsNoRecords) {
  for (const std::string& data :
       {pageData({}, 0), std::string(R"({"fieldList":[]})"), std::string("null")}) {
    SCOPED_TRACE(data);
    // A service per case keeps the scripted answers and recorded requests of one case out of the
    // next; --server points the run at it.
    testing::FakeService service;
    box.loginAt(service.url());
    service.ok(kDetailRoute, signupDetail(3));
    service.ok(kSignListRoute, data);
    RunResult r = box.run({"--server", service.url(), "signups", "45480"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kHeading + "  共 0 条报名记录 (第 1 页)\n  暂无报名记录\n\n");
  }
}

// The heading is printed before the list is fetched, so both list failures leave it on standard
// output, while the detail failures print nothing there.
TEST_F(SignupsTest, ReportsEachFailureWithItsMessage) {
  struct Case {
    const char* name;
    std::string detail;  // envelope body of the detail call
    std::string list;    // envelope body of the list call; empty: not scripted
    std::string out;
    std::string message;
  };
  // on() is given the whole envelope here, so status and data are spelled out.
  const std::string detailOk = R"({"status":1,"data":)" + signupDetail(3) + "}";
  const Case cases[] = {
      {"detail refused", R"({"status":0,"msg":"活动不存在"})", "", "",
       "获取活动详情失败: 活动不存在"},
      {"detail unreadable", R"({"status":1,"data":{"activityDetail":{"name":5}}})", "", "",
       "解析活动详情失败: json: cannot unmarshal number into field "
       "ActivityDetailData.activityDetail.name of type string"},
      {"list refused", detailOk, R"({"status":0,"msg":"无权查看"})", kHeading,
       "获取报名列表失败: 无权查看"},
      {"list unreadable", detailOk, R"({"status":1,"data":{"pageInfo":{"total":"3"}}})", kHeading,
       "解析报名列表失败: json: cannot unmarshal string into field "
       "SignListPage.pageInfo.total of type int64\n原始数据: {\"pageInfo\":{\"total\":\"3\"}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService service;
    box.loginAt(service.url());
    service.on(kDetailRoute, c.detail);
    if (!c.list.empty()) service.on(kSignListRoute, c.list);
    RunResult r = box.run({"--server", service.url(), "signups", "45480"});
    EXPECT_EQ(r.out, c.out);
    expectFailure(r, c.message);
    // A failed detail call must end the command before the list is asked for.
    if (c.list.empty()) {
      EXPECT_TRUE(service.to(kSignListRoute).empty());
    }
  }
}

// svc records both runs, so the single check at the end covers the two of them.
TEST_F(SignupsTest, ChecksTheArgumentsBeforeAnyCall) {
  expectFailure(brivon({"signups", "abc"}), "活动ID必须是数字");
  expectFailure(brivon({"signups"}), "accepts 1 arg(s), received 0");
  EXPECT_TRUE(svc.requests().empty());
}

}  // namespace
}  // namespace brivon::e2e
