// sign through the real binary: the form and usage hint, answers built from
// --field values with the exact body sent, answers from a file, the sign-up
// name, and every refusal.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

constexpr const char* kSignRoute = "POST /activity/sign";

// Two groups: 姓名 and 常用电话, then 今晚吃什么 (single choice, options in
// content), 喜欢什么花 (multiple choice, options in fmFieldNumList), 照片.
const std::string kDetail =
    R"({"activityDetail":{"id":45522,"name":"周末聚餐"},"signList":[)"
    R"({"id":1,"signListName":"报名信息","signField":[)"
    R"({"id":101,"activityId":45522,"fieldName":"姓名","type":1,"isRequired":1,"sort":0,"content":"","isOpen":1,"ifDel":2},)"
    R"({"id":102,"activityId":45522,"fieldName":"常用电话","type":11,"isRequired":0,"sort":1,"content":"","isOpen":1,"ifDel":2}]},)"
    R"({"id":2,"signListName":"更多","signField":[)"
    R"({"id":103,"activityId":45522,"fieldName":"今晚吃什么","type":2,"isRequired":1,"sort":0,)"
    R"("content":"[{\"maxNum\":-1,\"value\":\"火锅\"},{\"maxNum\":5,\"value\":\"烧烤\"}]","isOpen":1,"ifDel":2},)"
    R"({"id":104,"activityId":45522,"fieldName":"喜欢什么花","type":4,"isRequired":1,"sort":1,"content":"","isOpen":1,"ifDel":2,)"
    R"("fmFieldNumList":[{"filedNumId":7,"itemId":1,"value":"牡丹","maxNum":-1,"ifDel":2},)"
    R"({"filedNumId":0,"itemId":2,"value":"百合","maxNum":3,"ifDel":2},)"
    R"({"filedNumId":9,"itemId":3,"value":"玫瑰","maxNum":-1,"ifDel":2}]},)"
    R"({"id":105,"activityId":45522,"fieldName":"照片","type":5,"isRequired":0,"sort":2,"content":"","isOpen":1,"ifDel":2}]}]})";

// One answer entry as sent, keys in byte order.
std::string entry(int id, const std::string& name, int type, int required, int sort,
                  const std::string& content, const std::string& options,
                  const std::string& value) {
  // content is plain text that dump() quotes and escapes, while options and value are JSON text
  // pasted in as they stand: the caller writes null, [] or a quoted string itself. name is pasted
  // between quotes unescaped, so it must hold no quote or backslash.
  return R"({"activityId":45522,"content":)" + nlohmann::json(content).dump() +
         R"(,"fieldName":")" + name + R"(","filedNumId":null,"fmFieldNumList":)" + options +
         R"(,"id":)" + std::to_string(id) + R"(,"ifDel":2,"isOpen":1,"isRequired":)" +
         std::to_string(required) + R"(,"optionName":null,"options":null,"sort":)" +
         std::to_string(sort) + R"(,"type":)" + std::to_string(type) + R"(,"value":)" + value + "}";
}

// The answers travel as a string inside the body: signInfo is itself JSON text, and dump() quotes
// it once more, so a reader has to parse twice. name goes in unescaped.
std::string signBody(const std::string& name, const std::string& signInfo) {
  return R"({"activityId":45522,"fmSignListId":"","generalCheckTimes":1,"joinNum":1,)"
         R"("listGroupName":"","name":")" +
         name + R"(","projectVos":[],"signInfo":)" + nlohmann::json(signInfo).dump() + "}";
}

class SignTest : public ServiceTest {
 protected:
  // GoogleTest builds a new fixture for each test, so each starts logged in; tests with their own
  // service log in again at its address.
  SignTest() { box.login(); }

  // The file name is fixed, so a second call in the same test replaces the content written by the
  // first.
  std::string file(const std::string& content) {
    const auto path = box.file("sign.json");
    box.writeFile(path, content);
    return path.string();
  }
  std::vector<std::string> sign(std::vector<std::string> flags) {
    flags.insert(flags.begin(), {"sign", "45522"});
    return flags;
  }
};

// Numbering runs on across the groups: the first gives 1 to 3, the second 4 to 6. Only isRequired
// 1 earns the 必填 mark, not 2 or a missing value. An empty fmFieldNumList prints no option line,
// and type 7, which has no label, is shown by its number.
TEST_F(SignTest, WithoutAnswersShowsTheFormAndSendsNothing) {
  // Options show from fmFieldNumList whatever the type; content is not read.
  svc.ok(
      kDetailRoute,
      R"({"signList":[{"signField":[{"fieldName":"姓名","type":1,"isRequired":1},)"
      R"({"fieldName":"花","type":4,"isRequired":1,"fmFieldNumList":[{"value":"牡丹"},{"value":"百合"}]},)"
      R"({"fieldName":"吃","type":2,"isRequired":2,"content":"[{\"maxNum\":-1,\"value\":\"火锅\"}]"}]},)"
      R"({"signField":[{"fieldName":"上传","type":14},{"fieldName":"备注","type":1,"fmFieldNumList":[{"value":"A"}]},)"
      R"({"fieldName":"x","type":7,"isRequired":1,"fmFieldNumList":[]}]}]})");
  RunResult r = brivon(sign({}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n  活动 45522 的填表项:\n"
            "  1. 姓名 [文本] (必填)\n"
            "  2. 花 [多选] (必填)\n"
            "     选项: 牡丹, 百合\n"
            "  3. 吃 [单选]\n"
            "  4. 上传 [图片上传]\n"
            "  5. 备注 [文本]\n"
            "     选项: A\n"
            "  6. x [类型7] (必填)\n"
            "\n  使用 --field 参数报名:\n"
            "  brivon sign 45522 --field \"字段名=值\" --field \"多选字段=选项1,选项2\"\n\n");
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(svc.requests().size(), 1u);
  EXPECT_EQ(svc.requests()[0].body, R"({"activityId":45522})");
}

// Answers stand in form order, not in the order of the flags, and a field with no flag is still
// sent: 常用电话 as an empty string, 照片 as an empty array. The first flag separates with a colon, the
// others with an equals sign.
TEST_F(SignTest, FieldsBecomeOneAnswerPerFormField) {
  svc.ok(kDetailRoute, kDetail);
  svc.ok(kSignRoute, R"({"signId":9})");
  // A value's commas are never split on the command line.
  RunResult r = brivon(sign(
      {"--field", "姓名:张三", "--field", "喜欢什么花=牡丹, 百合", "--field", "今晚吃什么=火锅"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // For 今晚吃什么 the options are parsed out of content; for 喜欢什么花 they come from fmFieldNumList.
  // Either way itemId becomes the ID of the field, so option 1 is sent with 104, and selected
  // marks the chosen values. A filedNumId of 0 is left out, as for 百合, and ifDel is dropped. The
  // multiple choice value is split at the comma and trimmed into an array, while the single choice
  // stays a string.
  const std::string signInfo =
      "[" + entry(101, "姓名", 1, 1, 0, "", "null", R"("张三")") + "," +
      entry(102, "常用电话", 11, 0, 1, "", "null", R"("")") + "," +
      entry(103, "今晚吃什么", 2, 1, 0,
            R"([{"maxNum":-1,"value":"火锅"},{"maxNum":5,"value":"烧烤"}])",
            R"([{"itemId":103,"maxNum":-1,"selected":true,"value":"火锅"},)"
            R"({"itemId":103,"maxNum":5,"selected":false,"value":"烧烤"}])",
            R"("火锅")") +
      "," +
      entry(104, "喜欢什么花", 4, 1, 1, "",
            R"([{"filedNumId":7,"itemId":104,"maxNum":-1,"selected":true,"value":"牡丹"},)"
            R"({"itemId":104,"maxNum":3,"selected":true,"value":"百合"},)"
            R"({"filedNumId":9,"itemId":104,"maxNum":-1,"selected":false,"value":"玫瑰"}])",
            R"(["牡丹","百合"])") +
      "," + entry(105, "照片", 5, 0, 2, "", "null", "[]") + "]";
  EXPECT_EQ(r.out, "\n  活动 ID: 45522\n  报名数据: " + signInfo +
                       "\n\n  报名成功! 响应: {\"signId\":9}\n\n");
  ASSERT_EQ(svc.to(kSignRoute).size(), 1u);
  EXPECT_EQ(svc.to(kSignRoute)[0].body, signBody("张三", signInfo));
  EXPECT_EQ(svc.to(kSignRoute)[0].header("Access-Token"), "test-token");
}

// The --field values feed two results: the first of 姓名, 名字 or 联系人 given sets the sign-up name,
// while among the answers a later flag overwrites an earlier one for the same field.
TEST_F(SignTest, NameComesFromTheFirstNamingValueAndAnswersFromTheLast) {
  struct Case {
    std::vector<std::string> fields;
    std::string name;        // the sign-up name sent
    std::string nameAnswer;  // the value of the 姓名 entry
  };
  // In the third case 常用电话 is no naming field, so 名字 gives 李四 with the spaces trimmed; 名字 is not
  // on the form, and the 姓名 answer is 赵六. In the last case nothing names a person, so name and
  // answer are both empty and the sign-up still goes out.
  const Case cases[] = {
      {{"姓名=甲", "姓名=乙"}, "甲", "乙"},
      {{"联系人=王五", "姓名=张三"}, "王五", "张三"},
      {{"常用电话:138", "名字 = 李四", "姓名 : 赵六"}, "李四", "赵六"},
      {{"常用电话=13800138000"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields[0]);
    testing::FakeService service;
    box.loginAt(service.url());
    service.ok(kDetailRoute, kDetail);
    service.ok(kSignRoute, "1");
    std::vector<std::string> args = {"--server", service.url(), "sign", "45522"};
    for (const std::string& f : c.fields) args.insert(args.end(), {"--field", f});
    RunResult r = box.run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(service.to(kSignRoute).size(), 1u);
    const auto body = nlohmann::json::parse(service.to(kSignRoute)[0].body);
    EXPECT_EQ(body["name"], c.name);
    const auto answers = nlohmann::json::parse(body["signInfo"].get<std::string>());
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0]["fieldName"], "姓名");
    EXPECT_EQ(answers[0]["value"], c.nameAnswer);
  }
}

TEST_F(SignTest, FileAnswersGoOutAsReadWithTheNameFromFields) {
  svc.ok(kDetailRoute, kDetail);
  svc.ok(kSignRoute, "true");
  const std::string path = file(
      R"([ {"value":"张三","type":1.0,"fieldName":"姓名"}, {"fieldName":"喜欢什么花","type":4,)"
      R"("value":["牡丹","百合"]}, "extra", 1e2 ])");
  // In file mode the --field values only give the name; one without a
  // separator is skipped rather than refused.
  RunResult r = brivon(sign({"--file", path, "--field", "坏参数", "--field", "联系人=王五"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // The file is parsed and written again, not copied: keys are sorted, spaces go, 1.0 becomes 1
  // and 1e2 becomes 100. The elements that are not objects keep their places.
  const std::string signInfo =
      R"([{"fieldName":"姓名","type":1,"value":"张三"},{"fieldName":"喜欢什么花","type":4,)"
      R"("value":["牡丹","百合"]},"extra",100])";
  EXPECT_EQ(r.out,
            "\n  活动 ID: 45522\n  报名数据: " + signInfo + "\n\n  报名成功! 响应: true\n\n");
  EXPECT_EQ(svc.to(kSignRoute).at(0).body, signBody("王五", signInfo));
}

TEST_F(SignTest, AnEmptyFormIsRefusedInEveryMode) {
  // The file does not exist, yet that mode must give the same message: the form is checked before
  // the file is read.
  const std::vector<std::vector<std::string>> modes = {
      {}, {"--field", "姓名=张三"}, {"--file", "/nonexistent/sign.json"}};
  // No groups, a group without fields, no signList, null data and a signList of the wrong type all
  // count as a form with no fields.
  for (const char* data : {R"({"signList":[]})", R"({"signList":[{"signField":[]}]})", "{}", "null",
                           R"({"signList":"x"})"}) {
    for (const auto& mode : modes) {
      SCOPED_TRACE(std::string(data) + " " + (mode.empty() ? "" : mode[0]));
      testing::FakeService service;
      box.loginAt(service.url());
      service.ok(kDetailRoute, data);
      std::vector<std::string> args = {"--server", service.url(), "sign", "45522"};
      args.insert(args.end(), mode.begin(), mode.end());
      RunResult r = box.run(args);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err.rfind("Error: 活动 45522 没有填表项，无法构建报名数据\nUsage:\n", 0), 0u)
          << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(service.requests().size(), 1u);
    }
  }
}

TEST_F(SignTest, RefusalsSendNoSignUp) {
  struct Case {
    const char* name;
    std::string detailReply;  // the whole envelope
    std::vector<std::string> flags;
    // Compared as a prefix of what follows "Error: ". A trailing newline pins the whole line; the
    // messages without one leave the rest of it open.
    std::string message;
  };
  const std::string detail = R"({"status":1,"data":)" + kDetail + "}";
  // With two bad values the first is reported, 姓名张三 and not "also bad". In "no name on the form",
  // 名字 would do as a sign-up name but is no form field, and the full-width colon is not a
  // separator: 姓名：张三=x is split at the equals sign into the unknown field 姓名：张三.
  const Case cases[] = {
      {"detail refused",
       R"({"status":0,"msg":"活动不存在"})",
       {"--field", "姓名=张三"},
       "获取活动详情失败: 活动不存在\n"},
      {"detail data is no object",
       R"({"status":1,"data":[1]})",
       {},
       "解析活动详情失败: 数据不是 JSON 对象 (array)\n"},
      {"value without a separator",
       detail,
       {"--field", "姓名=张三", "--field", "姓名张三", "--field", "also bad"},
       "参数格式错误: \"姓名张三\"，应为 字段名=值 或 字段名:值\n"},
      {"control characters are escaped",
       detail,
       {"--field", "a\tb"},
       "参数格式错误: \"a\\tb\"，应为 字段名=值 或 字段名:值\n"},
      {"no name on the form",
       detail,
       {"--field", "名字=张三", "--field", "姓名：张三=x"},
       "没有匹配的填表项，请检查字段名是否正确\n"},
      {"file missing", detail, {"--file", "/nonexistent/sign.json"}, "读取文件失败: "},
      {"file not JSON", detail, {"--file", "BAD"}, "解析JSON失败: invalid JSON"},
      {"file holds an object",
       detail,
       {"--file", "OBJECT"},
       "解析JSON失败: 文件内容不是 JSON 数组 (object)\n"},
      {"file holds null",
       detail,
       {"--file", "NULL"},
       "解析JSON失败: 文件内容不是 JSON 数组 (null)\n"},
  };
  // A flag equal to one of these keys is replaced by the path of a file with that content, written
  // when its case runs.
  const std::map<std::string, std::string> files = {
      {"BAD", "[{"}, {"OBJECT", R"({"fieldName":"姓名"})"}, {"NULL", "null"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService service;
    box.loginAt(service.url());
    service.on(kDetailRoute, c.detailReply);
    std::vector<std::string> args = {"--server", service.url(), "sign", "45522"};
    for (const std::string& f : c.flags) args.push_back(files.count(f) ? file(files.at(f)) : f);
    RunResult r = box.run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Error: " + c.message, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(service.to(kSignRoute).empty());
  }
}

// The answers are printed before the sign-up is sent, so they stay on standard output when it
// fails, closed by a blank line.
TEST_F(SignTest, FailedSignUpShowsTheAnswersAboveTheError) {
  svc.ok(kDetailRoute, kDetail);
  svc.refuse(kSignRoute, "名额已满");
  RunResult r = brivon(sign({"--field", "姓名=张三", "--field", "今晚吃什么=火锅", "--field",
                             "喜欢什么花=牡丹", "--field", "照片=a.png"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("\n  活动 ID: 45522\n  报名数据: [", 0), 0u) << r.out;
  EXPECT_TRUE(r.out.ends_with("\n\n")) << r.out;
  // Standard error carries the message twice: first after "Error: " with the usage text below it,
  // then alone on the last line.
  EXPECT_EQ(r.err.rfind("Error: 报名失败: 名额已满\nUsage:\n  brivon sign [activityId]", 0), 0u)
      << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n报名失败: 名额已满\n")) << r.err;
}

// 12.5 is rejected whole instead of being cut to 12, and before the form is requested.
TEST_F(SignTest, ActivityIDIsStrict) {
  RunResult r = brivon({"sign", "12.5", "--field", "姓名=张三"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 活动ID必须是数字\n", 0), 0u) << r.err;
  EXPECT_TRUE(svc.requests().empty());
}

}  // namespace
}  // namespace brivon::e2e
