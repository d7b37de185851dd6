// The activity list through the real binary: its failures' exit status and
// report on standard error (the requests and the page as shown are tested
// in-process, in src/cmd/activity/list_test.cpp).
#include <gtest/gtest.h>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

constexpr const char* kListRoute = "POST /mine/getCreateList";
constexpr const char* kDivider = "  ─────────────────────────────────────────────\n";

class ListCommandTest : public ServiceTest {
 protected:
  // Most tests here need to get past the login check. NeedsALogin therefore uses a home of its own
  // instead of this one.
  ListCommandTest() { box.login(); }
};

// The number 3 for active_state is what breaks the decoding; the same field as the string "3" is
// accepted in the object form test below.
TEST_F(ListCommandTest, UndecodableDataShowsTheObjectErrorAndTheRawData) {
  const std::string data = R"({"list":[{"id":1,"active_state":3}],"total":1})";
  svc.ok(kListRoute, data);
  RunResult r = brivon({"list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  const std::string tail = "\n原始数据: " + data + "\n";
  EXPECT_EQ(r.err.rfind("Error: 解析活动列表失败: ", 0), 0u) << r.err;
  // The first line names the decoding problem, not the bare-array attempt.
  EXPECT_NE(r.err.find("active_state"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("array"), std::string::npos) << r.err;
  EXPECT_TRUE(r.err.ends_with(tail)) << r.err;
}

TEST_F(ListCommandTest, RefusalIsWrapped) {
  svc.refuse(kListRoute, "服务繁忙");
  RunResult r = brivon({"list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The message appears twice, first with "Error: " and again as the last line without it. Only
  // both ends are pinned, so the text between them may change freely.
  EXPECT_EQ(r.err.rfind("Error: 获取活动列表失败: 服务繁忙\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n获取活动列表失败: 服务繁忙\n")) << r.err;
}

TEST_F(ListCommandTest, NeedsALogin) {
  FreshHome fresh;
  RunResult r = fresh.run({"list", "--server", svc.url()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 未登录，请先执行 brivon login\n", 0), 0u) << r.err;
  // The login is checked before anything is sent, even with a server given.
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(ListCommandTest, ObjectFormShowsTheServiceTotalAndEveryRow) {
  svc.ok(kListRoute, R"({"total":37,"list":[
    {"id":45480,"name":"周末聚餐","activity_key":"k1","activity_type":106,
     "begin_time":"2026-05-27 00:00:00","end_time":"2026-06-01 23:59:59","sign_num":12,
     "browse_num":340,"active_state":"3","add_time":"2026-05-01","activity_type_name":"","extra":1},
    {"id":123456789012,"name":"每日打卡","activity_type":109,"begin_time":"2026-06-01 00:00:00",
     "end_time":"2026-06-30 23:59:59","sign_num":0,"browse_num":5,"active_state":"1"},
    {"id":7,"name":"旧活动","activity_type":101,"activity_type_name":"收费报名",
     "begin_time":"b","end_time":"e","sign_num":1,"browse_num":2,"active_state":"4"}]})");
  RunResult r = brivon({"list"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The heading has the service's total, 37, not the three rows of this page. Ids are padded to
  // eight places plus two spaces, so 7 gets nine spaces and the twelve-digit id just two. Labels
  // are padded by characters, not bytes: 打卡 counts as two and gets four spaces. An empty or absent
  // type name still gives a label, chosen by the type's number.
  EXPECT_EQ(r.out, std::string("\n  我创建的活动 (共 37 条)\n") + kDivider +
                       "  [进行中] brivon  ID: 45480     周末聚餐\n"
                       "         2026-05-27 00:00:00 ~ 2026-06-01 23:59:59  报名:12  浏览:340\n"
                       "  [未开始] 打卡    ID: 123456789012  每日打卡\n"
                       "         2026-06-01 00:00:00 ~ 2026-06-30 23:59:59  报名:0  浏览:5\n"
                       "  [状态4] 收费报名  ID: 7         旧活动\n"
                       "         b ~ e  报名:1  浏览:2\n"
                       "\n");
}

}  // namespace
}  // namespace brivon::e2e
