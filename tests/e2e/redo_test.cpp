// redo through the real binary: its failures' exit status and report (the
// summary, the question and the stored request sent again are tested
// in-process, in src/cmd/activity/redo_test.cpp).
#include "support/e2e/activity_fixture.h"
#include "support/redo_record.h"

namespace brivon::e2e {
namespace {

using namespace testing::redoing;

class RedoTest : public ActivityTest {
 protected:
  void storeRecord(const std::string& record) {
    box.writeFile(box.configDir() / "last_create.json", record);
  }
};

TEST_F(RedoTest, CreationFailureEndsTheCommand) {
  storeRecord(kRecord);
  svc.refuse(kCreateRoute, "名称重复");
  RunResult r = brivon({"redo"}, "y\n");
  EXPECT_EQ(r.status, 1);
  // The newline that closes the question is printed before the failure, and no part of the success
  // report follows it.
  EXPECT_EQ(r.out, kSummary + kQuestion + "\n");
  EXPECT_EQ(r.err.rfind("Error: 创建活动失败: 名称重复\n", 0), 0u) << r.err;
}

TEST_F(RedoTest, UnusableRecordsFail) {
  struct Case {
    const char* content;  // nullptr: no record
    std::vector<std::string> args;
    std::string message;  // exact, or the start when it ends in ": "
  };
  // Three of the contents are valid JSON but not objects, and "{" is cut short. null is tried with
  // `-n` because setting a member on a null JSON value would quietly turn it into an object and
  // hide the bad record.
  const Case cases[] = {
      {nullptr, {"redo"}, "没有找到上次创建记录，请先执行 brivon new 或 brivon create"},
      {"[1,2]", {"redo"}, "解析上次创建记录失败: "},
      {"null", {"redo", "-n", "新名字"}, "解析上次创建记录失败: "},
      {"\"x\"", {"redo", "-n", "新名字"}, "解析上次创建记录失败: "},
      {"{", {"redo"}, "解析上次创建记录失败: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "none");
    // Clears the previous case's record; removing a file that is not there is no error.
    std::filesystem::remove(box.configDir() / "last_create.json");
    if (c.content) storeRecord(c.content);
    RunResult r = brivon(c.args, "y\n");
    EXPECT_EQ(r.status, 1);
    // The record is checked before the summary, so nothing is shown and the waiting "y" is not
    // used.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Error: " + c.message, 0), 0u) << r.err;
    // Messages ending in ": " go on with details that are not fixed here, so only their start is
    // compared.
    if (!c.message.ends_with(": ")) {
      EXPECT_TRUE(r.err.ends_with("\n\n" + c.message + "\n")) << r.err;
    }
  }
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(RedoTest, LoginIsCheckedBeforeTheRecord) {
  std::filesystem::remove(box.configDir() / "config.json");
  RunResult r = brivon({"redo"});
  EXPECT_EQ(r.status, 1);
  // There is no record either, so getting this message and not the one about the missing record
  // proves the order of the checks.
  EXPECT_EQ(r.err.rfind("Error: 未登录，请先执行 brivon login\n", 0), 0u) << r.err;
}

}  // namespace
}  // namespace brivon::e2e
