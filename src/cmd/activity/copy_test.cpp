// copy in-process: its argument rule, the summary and plan, the name
// question, the converted form, the stored last creation and the follow-up
// calls.
#include "cmd/activity/copy.h"

#include <nlohmann/json.hpp>

#include "support/command_fixture.h"
#include "support/copy_source.h"

namespace brivon::cmd {
namespace {

using CopyCommand = CommandFixture;

TEST_F(CopyCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"copy", "1", "2"}, "accepts 1 arg(s), received 2");
}

using namespace testing::copying;

constexpr const char* kDetailRoute = "POST /activity/activityDetail";
constexpr const char* kCreateRoute = "POST /activity/updateActivity";
constexpr const char* kFormRoute = "POST /activity/updateActivitySignList";

class CopyRun : public CommandFixture {
 protected:
  CopyRun() { login(); }

  // The source's detail, then the new activity's.
  void serveSource(const std::string& groups = kSourceGroups) {
    scriptOk(kDetailRoute, sourceDetail(groups));
    scriptOk(kDetailRoute, R"({"activityDetail":{"id":50001,"activityKey":"new-key"}})");
  }
  // The stored last creation, as JSON.
  nlohmann::json lastCreate() {
    Result<json::Value> stored = store().loadLastCreate();
    EXPECT_TRUE(stored.ok()) << stored.message();
    return stored.ok() ? nlohmann::json::parse(json::write(*stored)) : nlohmann::json();
  }
};

TEST_F(CopyRun, NamedCopyCreatesWithTheSourceForm) {
  serveSource();
  scriptOk(kCreateRoute, "50001");
  scriptOk(kFormRoute, "null");
  Status s = run({"copy", "45480", "-n", "周末聚餐第二期"}, "\n");
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(), kSummary + "  填表项: 2 个分组\n" + plan("周末聚餐第二期", "复制 (2 个分组)") +
                       "\n  活动复制创建成功!\n  新活动ID: 50001\n  填表项设置成功\n"
                       "  活动Key: new-key\n\n");

  auto details = transport.to(kDetailRoute);
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].body, R"({"activityId":45480})");
  EXPECT_EQ(details[1].body, R"({"activityId":50001})");
  // No clock-in settings travel, whatever --with-clockin says.
  const std::string expected = createBody("周末聚餐第二期", kCopiedGroups);
  auto created = transport.to(kCreateRoute);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].body, expected);
  auto form = transport.to(kFormRoute);
  ASSERT_EQ(form.size(), 1u);
  EXPECT_EQ(form[0].body, R"({"id":50001,"signList":)" + kCopiedGroups + "}");
  EXPECT_EQ(lastCreate(), nlohmann::json::parse(expected));
  EXPECT_TRUE(opened.empty());  // no sharing step
}

// Both questions read the run's one input reader, so lines piped together
// answer them in order.
TEST_F(CopyRun, AsksForTheNameThenConfirms) {
  struct Case {
    const char* name;
    std::string input;
    std::string newName;
    bool created;
  } cases[] = {
      {.name = "Enter keeps the source name",
       .input = "\n\n",
       .newName = "周末聚餐",
       .created = true},
      {.name = "end of input keeps it and confirms",
       .input = "",
       .newName = "周末聚餐",
       .created = true},
      {.name = "a typed name is trimmed",
       .input = " 第三期　\ny\n",
       .newName = "第三期",
       .created = true},
      {.name = "a name, then declined",
       .input = "第三期\nn\n",
       .newName = "第三期",
       .created = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport.reset();
    serveSource("[]");
    scriptOk(kCreateRoute, "50001");
    Status s = run({"copy", "45480"}, c.input);
    ASSERT_TRUE(s.ok()) << s.message();
    const std::string asked =
        kSummary + "  填表项: 0 个分组\n\n  新活动名称 [周末聚餐]: " + plan(c.newName, "不复制");
    EXPECT_EQ(out().substr(0, asked.size()), asked) << out();
    EXPECT_EQ(transport.to(kCreateRoute).size(), c.created ? 1u : 0u);
    if (!c.created) {
      EXPECT_EQ(out().substr(asked.size()), "  已取消。\n");
    }
    // Stored before the confirmation, so a declined copy can still be redone.
    EXPECT_EQ(lastCreate(), nlohmann::json::parse(createBody(c.newName, "")));
  }
}

TEST_F(CopyRun, WithoutTheFormSendsNoGroups) {
  serveSource();
  scriptOk(kCreateRoute, "50001");
  Status s = run({"copy", "45480", "-n", "X", "--with-signlist=false"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(), kSummary + "  填表项: 2 个分组\n" + plan("X", "不复制") +
                       "\n  活动复制创建成功!\n  新活动ID: 50001\n  活动Key: new-key\n\n");
  EXPECT_EQ(transport.to(kCreateRoute).at(0).body, createBody("X", ""));
  EXPECT_TRUE(transport.to(kFormRoute).empty());
}

TEST_F(CopyRun, SourceWithoutGroupsMakesNoFormCall) {
  serveSource("null");
  scriptOk(kCreateRoute, "50001");
  Status s = run({"copy", "45480", "-n", "X"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_NE(out().find("  填表项: 0 个分组\n"), std::string::npos) << out();
  EXPECT_NE(out().find("    填表项: 不复制\n"), std::string::npos) << out();
  EXPECT_TRUE(transport.to(kFormRoute).empty());
}

TEST_F(CopyRun, NonNumericNewIdIsZeroAndStillUsed) {
  serveSource();
  scriptOk(kCreateRoute, R"("50001")");
  scriptOk(kFormRoute, "null");
  Status s = run({"copy", "45480", "-n", "X"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_NE(out().find("  新活动ID: 0\n"), std::string::npos) << out();
  EXPECT_EQ(transport.to(kFormRoute).at(0).body, R"({"id":0,"signList":)" + kCopiedGroups + "}");
  EXPECT_EQ(transport.to(kDetailRoute).at(1).body, R"({"activityId":0})");
}

TEST_F(CopyRun, FractionalNewIdIsTruncated) {
  serveSource();
  scriptOk(kCreateRoute, "50001.9");
  scriptOk(kFormRoute, "null");
  Status s = run({"copy", "45480", "-n", "X"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_NE(out().find("  新活动ID: 50001\n"), std::string::npos) << out();
}

TEST_F(CopyRun, NonNumericSourceIdCopiesActivityZero) {
  scriptOk(kDetailRoute, "null");
  scriptOk(kCreateRoute, "1");
  Status s = run({"copy", "abc", "-n", "X"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(transport.to(kDetailRoute).at(0).body, R"({"activityId":0})");
  EXPECT_TRUE(
      out().starts_with("\n  复制活动\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n"
                        "  源活动:  (ID: 0)\n  活动类型: 类型0\n  活动时间:  ~ \n"
                        "  填表项: 0 个分组\n"))
      << out();
}

TEST_F(CopyRun, FollowUpFailuresOnlyWarn) {
  scriptOk(kDetailRoute, sourceDetail(kSourceGroups));
  scriptRefusal(kDetailRoute, "稍后再试");
  scriptOk(kCreateRoute, "50001");
  scriptRefusal(kFormRoute, "表单错误");
  Status s = run({"copy", "45480", "-n", "X"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_TRUE(
      out().ends_with("\n  活动复制创建成功!\n  新活动ID: 50001\n  填表项设置失败: 表单错误\n\n"))
      << out();
}

}  // namespace
}  // namespace brivon::cmd
