// fields through the real binary: every refusal's exit status and report
// (the listing and each kind of change with the exact form it sends back
// are tested in-process, in src/cmd/form/fields_test.cpp).
#include <gtest/gtest.h>

#include "support/e2e/service_fixture.h"
#include "support/form_fields.h"

namespace brivon::e2e {
namespace {

using namespace testing::forms;
class FieldsTest : public ServiceTest {
 protected:
  FieldsTest() { box.login(); }

  // The file name is fixed, so a second call in the same test would overwrite the first content.
  std::string file(const std::string& content) {
    const auto path = box.file("signlist.json");
    box.writeFile(path, content);
    return path.string();
  }
  // For messages known in full: the usage must follow directly on the next line, and the same
  // message must close the report. A message that ends in a variable detail cannot be checked this
  // way.
  void expectFailure(const RunResult& r, const std::string& message) {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Error: " + message + "\nUsage:\n  brivon fields [activityId]", 0), 0u)
        << r.err;
    EXPECT_TRUE(r.err.ends_with("\n\n" + message + "\n")) << r.err;
  }
};

TEST_F(FieldsTest, RefusalsBeforeAnyChange) {
  const std::string kFormatError =
      "字段格式错误，正确格式: \"字段名:类型\" 或 \"字段名:类型:选项1,选项2\"";
  struct Case {
    const char* name;
    std::string fetchReply;  // the whole envelope
    std::vector<std::string> flags;
    std::string message;
    std::size_t fetches;
  };
  const std::string threeFields = R"({"status":1,"data":)" + kThreeFields + "}";
  // The form has three fields, so 4 is the first number past its end. Definitions given to --add
  // are checked after the fetch, hence one fetch for each of them, while an unreadable --file
  // fails before it. The type in "x: abc " is trimmed before it is reported as abc.
  const Case cases[] = {
      {"fetch refused", R"({"status":0,"msg":"活动不存在"})", {}, "获取填表项失败: 活动不存在", 1},
      {"unreadable form",
       R"({"status":1,"data":{"fieldList":[{"fieldName":1}]}})",
       {},
       "解析填表项失败: ",
       1},
      {"form is no object",
       R"({"status":1,"data":[1]})",
       {"--add", "x:文本"},
       "解析填表项失败: ",
       1},
      {"bad definition, fetched first", threeFields, {"--add", "姓名"}, kFormatError, 1},
      {"unknown type",
       threeFields,
       {"--add", "x: abc "},
       "未知字段类型: abc\n支持: 文本(1), 单选(2), 日期(3), 多选(4), 图片(5), 多行文本(9), "
       "身份证(10), 手机号(11), 数量(13)",
       1},
      {"choice without options",
       threeFields,
       {"--add", "性别:单选"},
       "单选/多选字段必须提供选项，格式: \"字段名:单选:选项1,选项2\"",
       1},
      {"remove past the end", threeFields, {"--remove", "4"}, "无效的序号 4，当前有 3 个填表项", 1},
      {"rename past the end",
       threeFields,
       {"--remove", "9", "--rename", "x"},
       "请用 --remove 指定序号，如: --remove 1 --rename \"新名称\"。当前有 3 个填表项",
       1},
      {"file missing, nothing fetched",
       threeFields,
       {"--file", "/nonexistent/signlist.json"},
       "读取文件失败: ",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService service;
    // The stored login follows the service of this case; a new service also starts its request
    // count at zero.
    box.loginAt(service.url());
    service.on(kFormListRoute, c.fetchReply);
    std::vector<std::string> args = {"--server", service.url(), "fields", "45480"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    RunResult r = box.run(args);
    EXPECT_EQ(r.status, 1);
    // Some of the messages end in ": " with a reason behind them, so the start is compared without
    // a newline.
    EXPECT_EQ(r.err.rfind("Error: " + c.message, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(service.to(kFormListRoute).size(), c.fetches);
    // The total equals the number of list fetches, so no other route was called and the form was
    // not changed.
    EXPECT_EQ(service.requests().size(), c.fetches);
  }
}

TEST_F(FieldsTest, FileThatIsNotJSON) {
  // The text is two characters long, so the parser meets the end of the input at column 3.
  expectFailure(brivon({"fields", "45480", "--file", file("[{")}),
                "解析JSON失败: invalid JSON at line 1, column 3: unexpected end of input; expected "
                "string literal");
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(FieldsTest, FailedChangeShowsItsProgressLineAboveTheError) {
  struct Case {
    std::vector<std::string> flags;
    std::string route;
    std::string progress;
    std::string message;
  };
  // The first three changes send the edited form back on one route, while --file replaces the
  // whole form on another. The progress line names the field by its fetched name, 姓名 for number 1.
  const Case cases[] = {
      {{"--add", "x:文本"}, kFormUpdateRoute, "\n  📝 添加填表项: x...\n", "添加填表项失败: 无权限"},
      {{"--remove", "1"},
       kFormUpdateRoute,
       "\n  🗑️  删除填表项 #1: 姓名...\n",
       "删除填表项失败: 无权限"},
      {{"--remove", "1", "--rename", "名"},
       kFormUpdateRoute,
       "\n  ✏️  修改填表项 #1: 姓名 → 名...\n",
       "修改填表项失败: 无权限"},
      {{"--file", "FILE"},
       "POST /activity/updateActivitySignList",
       "\n  📝 替换填表项 (活动 ID: 45480)...\n",
       "替换填表项失败: 无权限"},
  };
  const std::string path = file("[]");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testing::FakeService service;
    box.loginAt(service.url());
    service.ok(kFormListRoute, kThreeFields);
    service.refuse(c.route, "无权限");
    std::vector<std::string> args = {"--server", service.url(), "fields", "45480"};
    // The path is not known until the test runs, so the table holds the word FILE and it is
    // replaced here.
    for (const std::string& f : c.flags) args.push_back(f == "FILE" ? path : f);
    RunResult r = box.run(args);
    EXPECT_EQ(r.status, 1);
    // The progress line is printed before the call, so it stays on standard output when the change
    // is then refused.
    EXPECT_EQ(r.out, c.progress);
    EXPECT_EQ(r.err.rfind("Error: " + c.message + "\n", 0), 0u) << r.err;
    EXPECT_EQ(service.to(c.route).size(), 1u);
  }
}

TEST_F(FieldsTest, ActivityIDIsStrict) {
  // The id ends in the letter o; the digits before it must not be taken as the id.
  expectFailure(brivon({"fields", "4548o"}), "活动ID必须是数字");
  expectFailure(brivon({"fields"}), "accepts 1 arg(s), received 0");
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(FieldsTest, ListsTheForm) {
  // Each field covers one rule of the listing. 姓名 is text, so its content shows no options. 性别
  // takes its options from content, not from fmFieldNumList. An isRequired of 0 or 2 counts as
  // optional, and the type 14, which has no name, is shown by its number. The content of 口味 is not
  // JSON and gives no options line, while the empty array of 空选 gives an empty one.
  svc.ok(
      kFormListRoute,
      R"({"fieldList":[)"
      R"({"id":1,"fieldName":"姓名","type":1,"isRequired":1,"content":"[{\"maxNum\":1,\"value\":\"x\"}]"},)"
      R"({"id":2,"fieldName":"性别","type":2,"isRequired":0,"content":"[{\"maxNum\":-1,\"value\":\"男\"},{\"maxNum\":3,\"value\":\"女\"}]",)"
      R"("fmFieldNumList":[{"value":"不显示","maxNum":1}]},)"
      R"({"id":3,"fieldName":"人数","type":13,"isRequired":2},)"
      R"({"id":4,"fieldName":"照片","type":14,"isRequired":1},)"
      R"({"id":5,"fieldName":"口味","type":4,"isRequired":1,"content":"酸,甜"},)"
      R"({"id":6,"fieldName":"空选","type":4,"isRequired":1,"content":"[]"}]})");
  {
    RunResult r = brivon({"fields", "45480"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "\n  活动 ID: 45480 的填表项 (共 6 个)\n" + kSeparator +
                         "  1. 姓名  [文本] (必填)\n"
                         "  2. 性别  [单选] (选填)\n"
                         "     选项: 男, 女\n"
                         "  3. 人数  [数量] (选填)\n"
                         "  4. 照片  [类型14] (必填)\n"
                         "  5. 口味  [多选] (必填)\n"
                         "  6. 空选  [多选] (必填)\n"
                         "     选项: \n"
                         "\n");
    EXPECT_EQ(r.err, "");
  }
  const auto sent = svc.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target, "/activity/getSignListMore");
  EXPECT_EQ(sent[0].body, kFetchBody);
  // This is the token that box.login() stores when the fixture calls it without an argument.
  EXPECT_EQ(sent[0].header("Access-Token"), "test-token");
}

}  // namespace
}  // namespace brivon::e2e
