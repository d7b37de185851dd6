// new through the real binary: its failures' exit status and report, and
// its help (the dialogue, and each kind of activity going out as exactly
// the request it should, are tested in-process, in
// src/cmd/wizard/new_test.cpp).
#include "support/e2e/activity_fixture.h"
#include "support/new_answers.h"

namespace brivon::e2e {
namespace {

using nlohmann::json;
using namespace testing::newing;

// The line of the root help that lists `name`, or "".
std::string helpLine(const std::string& help, const std::string& name) {
  // The newline, the indent and the space after the name pin the match to a whole command name at
  // the start of a line, so "new" is not found inside a description or a longer name.
  const auto start = help.find("\n  " + name + " ");
  if (start == std::string::npos) return "";
  // Both newlines are left out: in "\n  new x\n" the start is 0 and the next newline is at 8,
  // which gives the 7 characters "  new x". On a last line without a newline the length becomes
  // huge, and substr cuts it to what is there.
  return help.substr(start + 1, help.find('\n', start + 1) - start - 1);
}

class NewTest : public ActivityTest {
 protected:
  // Meant for tests in which one creation goes out. The retyped tests create twice and read the
  // latest request through svc.to() instead.
  json sentRequest() { return json::parse(only(kCreateRoute).body); }
};

// An answer the dialogue cannot use, typed between `before` and `after`:
// the question comes again with its reason, and the answers after it make
// exactly the request they make without it.
TEST_F(NewTest, EndOfInputAfterARefusedAnswerEndsAsTheEndOfInputDoes) {
  scriptCreation();
  // A refused start: the question comes once more and takes its default.
  RunResult start = brivon({"new"}, "周末聚餐\n\n1\n2026-13-45\n");
  // The start falls back to its default, today, so the failure is reported for the end time, which
  // has no default.
  EXPECT_EQ(start.status, 1);
  EXPECT_TRUE(start.err.ends_with("\n输入已结束，未回答必填项: 结束时间\n")) << start.err;
  // A refused end: the required question fails as it does at the end.
  RunResult end = brivon({"new"}, "周末聚餐\n\n1\n2026-06-01\n昨天");
  EXPECT_EQ(end.status, 1);
  EXPECT_TRUE(end.err.ends_with("\n输入已结束，未回答必填项: 结束时间\n")) << end.err;
  // Checked before the third run, because that one does create an activity.
  EXPECT_TRUE(svc.requests().empty());
  // A refused quota: the default, unlimited, and the activity is created.
  RunResult quota = brivon({"new"}, basics("1") + "性别\n2\n\n男,女\nyes\nabc\n");
  ASSERT_EQ(quota.status, 0) << quota.err;
  // "abc" must not be read as 0, which would close the option to everybody; both options end up
  // unlimited.
  EXPECT_EQ(sentRequest()["signList"][0]["signField"][0]["content"],
            R"([{"maxNum":-1,"sort":0,"value":"男"},{"maxNum":-1,"sort":1,"value":"女"}])");
}

TEST_F(NewTest, EndOfInputAtARequiredQuestionFailsWithoutSending) {
  struct Case {
    std::string input;
    std::string message;
  };
  // The script ends at the name, at the end time, at a choice field's options and, after a refused
  // "inf", at a price. None of these has a default to fall back on.
  const Case cases[] = {
      {"", "输入已结束，未回答必填项: 📌 活动名称"},
      {"名\n\n\n\n", "输入已结束，未回答必填项: 结束时间"},
      {basics("1") + "性别\n2\n\n",
       "输入已结束，未回答必填项: 单选选项（逗号分隔，如: 选项A,选项B,选项C）"},
      {basics("3") + "\n\n票\ninf\n", "输入已结束，未回答必填项: 单价（元，0=免费）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    RunResult r = brivon({"new"}, c.input);
    EXPECT_EQ(r.status, 1);
    // The message is expected twice: after "Error: " at the start of stderr, and alone on its last
    // line.
    EXPECT_EQ(r.err.rfind("Error: " + c.message + "\n", 0), 0u) << r.err;
    EXPECT_TRUE(r.err.ends_with("\n" + c.message + "\n")) << r.err;
  }
  EXPECT_TRUE(svc.requests().empty());
  // The confirmation was never reached, so no record may appear either.
  EXPECT_FALSE(std::filesystem::exists(box.configDir() / "last_create.json"));
}

TEST_F(NewTest, LoginIsCheckedBeforeAnyQuestion) {
  std::filesystem::remove(box.configDir() / "config.json");
  RunResult r = brivon({"new"}, "名\n");
  EXPECT_EQ(r.status, 1);
  // Empty output proves that not even the heading or the first question was printed.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("Error: 未登录，请先执行 brivon login\n", 0), 0u) << r.err;
}

TEST_F(NewTest, RefusedCreationFailsAndTheRecordHoldsTheRequest) {
  svc.refuse(kCreateRoute, "名称重复");
  RunResult r = brivon({"new"}, basics("1") + "\n\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 创建活动失败: 名称重复\n", 0), 0u) << r.err;
  // The record is written although the service refuses, so the answers are not lost and redo can
  // send them again.
  EXPECT_EQ(json::parse(lastCreate()), json::parse(requestWith(json::object())));
}

TEST_F(NewTest, HelpTexts) {
  RunResult root = brivon({});
  EXPECT_TRUE(helpLine(root.out, "new").ends_with(" 交互式创建brivon活动")) << root.out;
  RunResult help = brivon({"new", "--help"});
  // rfind with position 0 matches only at the very start, so this checks a prefix and leaves the
  // list of flags after it open.
  EXPECT_EQ(
      help.out.rfind("通过交互式引导一步步创建brivon活动。\n\n示例:\n  brivon new\n\n"
                     "支持所有字段类型：文本、单选、多选、日期、图片、手机号、身份证、数量等。\n"
                     "单选/多选字段可设置选项和名额限制。\n\nUsage:\n  brivon new [flags]\n",
                     0),
      0u)
      << help.out;
}

}  // namespace
}  // namespace brivon::e2e
