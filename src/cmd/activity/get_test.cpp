// get in-process: the line it parses, then the detail block and the form
// items as shown, with the requests they take.
#include "cmd/activity/get.h"

#include <optional>

#include "support/command_fixture.h"
#include "support/get_detail.h"

namespace brivon::cmd {
namespace {

using namespace testing::getting;

constexpr const char* kDetailRoute = "POST /activity/activityDetail";
constexpr const char* kItemsRoute = "POST /activity/activityListItems";

class GetCommand : public CommandFixture {
 protected:
  GetCommand() { login("tok-a"); }

};

TEST_F(GetCommand, ParsesTheLine) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    GetOptions options;
  } cases[] = {
      {.name = "ID alone", .args = {"get", "45480"}, .options = {.activityID = "45480"}},
      {.name = "for a script",
       .args = {"get", "--json", "45480"},
       .options = {.activityID = "45480", .json = true}},
      {.name = "a negative ID after --",
       .args = {"get", "--", "-3"},
       .options = {.activityID = "-3"}},
  };
  expectParses<GetOptions>(getCommand, cases);
}

TEST_F(GetCommand, NamesFallBackToTheRawValues) {
  struct Case {
    std::string members;
    std::string type;
    std::string status;
  } cases[] = {
      {.members = R"(,"activityType":0,"fmStatus":"4")", .type = "类型0", .status = "4"},
      {.members = R"(,"activityType":109,"fmStatus":"")", .type = "打卡brivon", .status = ""},
      {.members = R"(,"activityType":101,"fmStatus":"2")", .type = "收费报名", .status = "已结束"},
      {.members = R"(,"activityType":107,"fmStatus":"3")", .type = "类型107", .status = "未开始"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    transport.reset();
    scriptOk(kDetailRoute, detailData(c.members));
    Status s = run({"get", "1"});
    ASSERT_TRUE(s.ok()) << s.message();
    // Without a key there is no second call.
    EXPECT_EQ(out(), detailBlock("", c.type, c.status));
    EXPECT_EQ(transport.requests.size(), 1u);
  }
}

TEST_F(GetCommand, FormItemProblemsLeaveTheFormOut) {
  for (std::string items : {R"({"status":0,"msg":"无权限"})", R"({"status":1,"data":[]})",
                            R"({"status":1,"data":null})", R"({"status":1,"data":{"a":1}})",
                            R"({"status":1,"data":[{"fieldName":"x","type":"1"}]})"}) {
    SCOPED_TRACE(items);
    transport.reset();
    scriptOk(kDetailRoute, detailData(R"(,"activityKey":"k","activityType":106,"fmStatus":"1")"));
    transport.on(kItemsRoute, 200, items);
    Status s = run({"get", "1"});
    EXPECT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(out(), detailBlock("k", "brivon报名", "进行中"));
    EXPECT_EQ(transport.to(kItemsRoute).size(), 1u);
  }
}

TEST_F(GetCommand, SignsAreAccepted) {
  scriptOk(kDetailRoute, detailData(""));
  EXPECT_TRUE(run({"get", "+45480"}).ok());
  EXPECT_TRUE(run({"get", "--", "-3"}).ok());
  EXPECT_TRUE(run({"get", "--", "-9223372036854775808"}).ok());
  auto reqs = transport.to(kDetailRoute);
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_EQ(reqs[0].body, R"({"activityId":45480})");
  EXPECT_EQ(reqs[1].body, R"({"activityId":-3})");
  EXPECT_EQ(reqs[2].body, R"({"activityId":-9223372036854775808})");
}

}  // namespace
}  // namespace brivon::cmd
