// edit through the real binary: its failures' exit status and report on
// standard error, and its help (the dialogue itself is tested in-process,
// in src/cmd/wizard/edit_test.cpp).
#include "support/e2e/activity_fixture.h"
#include "support/edit_activity.h"

namespace brivon::e2e {
namespace {

using namespace testing::editing;

class EditTest : public ActivityTest {
 protected:
  EditTest() { svc.ok(kDetailRoute, kDetail); }
};

TEST_F(EditTest, EndOfInputAtTheOptionsQuestionFails) {
  RunResult r = brivon({"edit", "45480"}, "\n\n\n\n4\n2\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 输入已结束，未回答必填项: 新单选选项（逗号分隔）\n", 0), 0u)
      << r.err;
  EXPECT_EQ(svc.requests().size(), 1u);
}

TEST_F(EditTest, RefusedUpdateFailsAndTheFormIsNotSent) {
  svc.refuse(kCreateRoute, "无权修改");
  svc.ok(kFormUpdateRoute, "true");
  RunResult r = brivon({"edit", "45480"}, "\n\n\n\n2\n1\n\n\ny\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 修改活动失败: 无权修改\n", 0), 0u) << r.err;
  EXPECT_TRUE(svc.to(kFormUpdateRoute).empty());
}

TEST(EditFailures, ArgumentsLoginAndDetail) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool loggedIn;
    std::string detailResponse;  // the envelope; empty: no route
    std::string message;         // exact, or the start when it ends in ": "
  };
  const Case cases[] = {
      {"NoArgument", {"edit"}, true, "", "accepts 1 arg(s), received 0"},
      {"LoginFirst", {"edit", "abc"}, false, "", "未登录，请先执行 brivon login"},
      {"NotANumber", {"edit", "abc"}, true, "", "活动ID必须是数字"},
      {"Refused",
       {"edit", "45480"},
       true,
       R"({"status":0,"msg":"活动不存在","data":null})",
       "获取活动详情失败: 活动不存在"},
      {"NotAnObject",
       {"edit", "45480"},
       true,
       R"({"status":1,"msg":"ok","data":[1]})",
       "解析活动详情失败: "},
      {"WrongMemberType",
       {"edit", "45480"},
       true,
       R"({"status":1,"msg":"ok","data":{"activityDetail":{"name":7}}})",
       "解析活动详情失败: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService svc;
    FreshHome box;
    box.loginServer = svc.url();
    if (c.loggedIn) box.login();
    if (!c.detailResponse.empty()) svc.on(kDetailRoute, c.detailResponse);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"--server", svc.url()});
    RunResult r = box.run(args, "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Error: " + c.message, 0), 0u) << r.err;
    EXPECT_EQ(svc.requests().size(), c.detailResponse.empty() ? 0u : 1u);
  }
}

TEST_F(EditTest, HelpTexts) {
  RunResult root = brivon({});
  EXPECT_NE(root.out.find(" 交互式修改活动\n"), std::string::npos) << root.out;
  RunResult help = brivon({"edit", "-h"});
  EXPECT_EQ(help.out.rfind("交互式引导修改已有的活动，支持修改名称、时间、描述、填表项等。\n\n"
                           "示例:\n  brivon edit 45480\n\n"
                           "会逐步展示当前值并询问是否修改，回车跳过保持原值。\n\n"
                           "Usage:\n  brivon edit [activityId] [flags]\n",
                           0),
            0u)
      << help.out;
}

}  // namespace
}  // namespace brivon::e2e
