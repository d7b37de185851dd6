// --json through the real binary: the service's data for the command's
// call, indented, keys and numbers exactly as received, nothing else.
#include <nlohmann/json.hpp>

#include "signup_fixture.h"

namespace brivon::e2e {
namespace {

using JsonOutputTest = SignupTest;

// Data with what a tree-based printer would change: key order, number
// spellings, escapes.
const std::string kData =
    R"({"z":1,"id":13800138000,"price":1.50,"big":12345678901234567890,"e":1E3,)"
    R"("name":"a\u003cb","list":[],"obj":{}})";
const std::string kIndented =
    "{\n  \"z\": 1,\n  \"id\": 13800138000,\n  \"price\": 1.50,\n"
    "  \"big\": 12345678901234567890,\n  \"e\": 1E3,\n  \"name\": \"a\\u003cb\",\n"
    "  \"list\": [],\n  \"obj\": {}\n}\n";

TEST_F(JsonOutputTest, EachCommandPrintsItsCallsDataAsReceived) {
  struct Case {
    std::vector<std::string> args;
    std::string route;
  };
  const Case cases[] = {
      {{"whoami", "--json"}, "GET /cli/user/info"},
      {{"get", "45480", "--json"}, kDetailRoute},
      {{"list", "--json"}, "POST /mine/getCreateList"},
      {{"signups", "45480", "--json", "-p", "2"}, kSignListRoute},
      {{"fields", "45480", "--json"}, kSignListRoute},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    testing::FakeService service;
    box.loginAt(service.url());
    service.ok(c.route, kData);
    std::vector<std::string> args{"--server", service.url()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = box.run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kIndented);
    EXPECT_EQ(r.err, "");
    // One call: get leaves out its form items, signups its detail fetch.
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_TRUE(nlohmann::json::accept(r.out));
  }
}

TEST_F(JsonOutputTest, SignupsSendsItsUsualPageRequest) {
  svc.ok(kSignListRoute, "null");
  RunResult r = brivon({"signups", "45480", "--json", "-p", "2", "-s", "50"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "null\n");
  EXPECT_EQ(bodies(kSignListRoute), std::vector<std::string>{listBody(2, 50)});
}

TEST_F(JsonOutputTest, FieldsShowsItsFormCallAndRefusesToChangeAnything) {
  svc.ok(kSignListRoute, R"({"fieldList":[]})");
  RunResult r = brivon({"fields", "45480", "--json", "--rename", "x"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{\n  \"fieldList\": []\n}\n");
  EXPECT_EQ(bodies(kSignListRoute), std::vector<std::string>{listBody(1, 1)});
  for (const auto& change : std::vector<std::vector<std::string>>{
           {"--add", "备注:文本"}, {"--remove", "1"}, {"-F", "form.json"}}) {
    std::vector<std::string> args{"fields", "45480", "--json"};
    args.insert(args.end(), change.begin(), change.end());
    expectFailure(brivon(args), "--json 不能与 --add、--remove、--file 同时使用");
  }
  EXPECT_EQ(svc.requests().size(), 1u);
}

TEST_F(JsonOutputTest, ErrorsStayOnStandardError) {
  svc.refuse(kDetailRoute, "活动不存在");
  RunResult r = brivon({"get", "45480", "--json"});
  expectFailure(r, "获取活动详情失败: 活动不存在");
  EXPECT_EQ(r.out, "");
  Sandbox loggedOut;
  RunResult none = loggedOut.run({"--server", svc.url(), "whoami", "--json"});
  expectFailure(none, "未登录，请先执行 brivon login");
  EXPECT_EQ(none.out, "");
}

TEST_F(JsonOutputTest, AbsentDataPrintsNull) {
  svc.on("GET /cli/user/info", R"({"status":1,"msg":"ok"})");
  RunResult r = brivon({"whoami", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "null\n");
}

}  // namespace
}  // namespace brivon::e2e
