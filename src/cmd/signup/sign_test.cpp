// sign's argument rule, how the --field values are read, and the answers
// file.
#include "cmd/signup/sign.h"

#include <fstream>

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using SignCommand = CommandFixture;

// The second line holds four words after the command, but "a=b" is taken as the value of --field,
// so just "1" and "2" count as arguments and the message says 2.
TEST_F(SignCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"sign"}, "accepts 1 arg(s), received 0");
  expectArgCountRefused({"sign", "1", "--field", "a=b", "2"}, "accepts 1 arg(s), received 2");
}

TEST(ReadFieldValues, LaterValuesReplaceEarlierOnes) {
  // Each entry pins one rule. " 花 : 牡丹,百合 " loses the spaces around name and value but keeps its
  // comma. 姓名 is given twice, once with each separator, and 乙 replaces 甲. An equals sign wins over
  // a colon wherever it stands: "备注=a:b" gives 备注 the value "a:b", while "备注:a=b" is cut at the
  // later "=" and names a different field, "备注:a".
  Result<model::FieldValues> got =
      readFieldValues({"姓名=甲", " 花 : 牡丹,百合 ", "姓名:乙", "备注=a:b", "备注:a=b"});
  ASSERT_TRUE(got.ok()) << got.message();
  const model::FieldValues expected = {
      {"姓名", "乙"}, {"花", "牡丹,百合"}, {"备注", "a:b"}, {"备注:a", "b"}};
  EXPECT_EQ(*got, expected);
}

TEST(ReadFieldValues, StopsAtTheFirstValueWithoutASeparator) {
  struct Case {
    std::vector<std::string> fields;
    std::string message;
  };
  // The first row has two entries without a separator, "姓名张三" and "x", and the message names the
  // earlier one. The last row expects the quotes and the line break escaped, so the message stays
  // on one line.
  const Case cases[] = {
      {{"姓名=甲", "姓名张三", "x"}, "参数格式错误: \"姓名张三\"，应为 字段名=值 或 字段名:值"},
      {{""}, "参数格式错误: \"\"，应为 字段名=值 或 字段名:值"},
      {{"say \"hi\"\n"}, "参数格式错误: \"say \\\"hi\\\"\\n\"，应为 字段名=值 或 字段名:值"},
  };
  for (const Case& c : cases) {
    Result<model::FieldValues> got = readFieldValues(c.fields);
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.message(), c.message);
  }
}

// 姓名 (required), 手机号, 组别 (single choice, required, options in
// fmFieldNumList), 爱好 (multiple choice, options in content), 生日, 身份证,
// 人数.
const std::string kFormDetail =
    R"({"status":1,"data":{"activityDetail":{"id":45522},"signList":[{"signField":[)"
    R"({"id":1,"fieldName":"姓名","type":1,"isRequired":1},)"
    R"({"id":2,"fieldName":"手机号","type":11,"isRequired":0},)"
    R"({"id":3,"fieldName":"组别","type":2,"isRequired":1,)"
    R"("fmFieldNumList":[{"value":"初级","maxNum":8},{"value":"中级","maxNum":8}]},)"
    R"({"id":4,"fieldName":"爱好","type":4,"isRequired":0,)"
    R"("content":"[{\"maxNum\":-1,\"value\":\"跑步\"},{\"maxNum\":-1,\"value\":\"读书\"}]"},)"
    R"({"id":5,"fieldName":"生日","type":3,"isRequired":0},)"
    R"({"id":6,"fieldName":"身份证","type":10,"isRequired":0},)"
    R"({"id":7,"fieldName":"人数","type":13,"isRequired":0}]}]}})";

// Logs in and prepares the two answers a sign-up needs: the form, then the success reply. Because
// the sign request would succeed if it were sent, the refusal test has to look at the recorded
// requests, not just at the status.
class SignAnswers : public CommandFixture {
 protected:
  SignAnswers() {
    login();
    transport.on("POST /activity/activityDetail", 200, kFormDetail);
    transport.on("POST /activity/sign", 200, R"({"status":1,"data":{"signId":9}})");
  }
  // Writes the answers for --file and returns the path. The stream is a temporary, so it is closed
  // and flushed before the path is returned. The name is fixed: a second call within one test
  // replaces the content of the first.
  std::string file(const std::string& content) {
    const std::string path = (dir() / "sign.json").string();
    std::ofstream(path) << content;
    return path;
  }
  // Runs the command with the activity ID of kFormDetail, 45522, followed by the flags.
  Status sign(const std::vector<std::string>& flags) {
    std::vector<std::string> line = {"sign", "45522"};
    line.insert(line.end(), flags.begin(), flags.end());
    return run(line);
  }
};

// A name that is no form field, or a choice that is no option, would be
// lost: refused before the sign-up, in both modes, naming what there is.
TEST_F(SignAnswers, UnknownNamesAndChoicesAreRefusedBeforeTheSignUp) {
  const std::string fields = "（可用: 姓名、手机号、组别、爱好、生日、身份证、人数）";
  struct Case {
    std::vector<std::string> flags;
    std::string fileContent;  // for --file, when not empty
    std::string message;
  };
  // The first row is wrong twice, an unknown name and a phone number that is no number, and the
  // unknown name is what gets reported. "跑步, 游泳" is split at the comma and trimmed, so the message
  // names 游泳 alone; the array in the last row is checked element by element in the same way. 组别
  // and 爱好 keep their options in different members of the form, hence a row for each.
  const Case cases[] = {
      {{"--field", "年龄=30", "--field", "手机号=abc"}, "", "表单中没有填表项: 年龄" + fields},
      {{"--field", "姓名=张三", "--field", "组别=高级"},
       "",
       "填表项 组别 没有选项: 高级（可选: 初级、中级）"},
      {{"--field", "姓名=张三", "--field", "爱好=跑步, 游泳"},
       "",
       "填表项 爱好 没有选项: 游泳（可选: 跑步、读书）"},
      {{},
       R"([{"fieldName":"姓名","value":"张三"},{"fieldName":"年龄","value":"30"}])",
       "表单中没有填表项: 年龄" + fields},
      // A name only gives the sign-up name in --field mode.
      {{}, R"([{"fieldName":"联系人","value":"王五"}])", "表单中没有填表项: 联系人" + fields},
      {{},
       R"([{"fieldName":"组别","value":"高级"}])",
       "填表项 组别 没有选项: 高级（可选: 初级、中级）"},
      {{},
       R"([{"fieldName":"爱好","value":["读书","游泳"]}])",
       "填表项 爱好 没有选项: 游泳（可选: 跑步、读书）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Forgets the requests of the previous case, so that the check at the end of the loop speaks
    // for this case alone.
    transport.requests.clear();
    std::vector<std::string> flags = c.flags;
    // A row with file content runs in --file mode, and its flags are replaced rather than added
    // to.
    if (!c.fileContent.empty()) flags = {"--file", file(c.fileContent)};
    Status s = sign(flags);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), c.message);
    EXPECT_EQ(out(), "");
    EXPECT_TRUE(transport.to("POST /activity/sign").empty());
  }
}

// What the organiser may be doing on purpose only warns, on stderr, and the
// sign-up still goes out.
TEST_F(SignAnswers, MissingRequiredAndIllFormedAnswersWarnAndStillSignUp) {
  struct Case {
    std::vector<std::string> flags;
    std::string fileContent;
    std::string warnings;
  };
  // 2000 was a leap year, so 2000-02-29 passes, while 2001-02-29 is no date and warns. A value of
  // one space leaves 姓名 unfilled. Warnings about ill-formed values come before those about missing
  // ones, and in the third row they follow an order other than that of the flags: 人数, 生日, 身份证. The
  // bare "x" in the file of the last row is passed over without a warning.
  const Case cases[] = {
      {{"--field", "姓名=张三", "--field", "组别=初级", "--field", "爱好=读书,跑步", "--field",
        "手机号=13800138000", "--field", "生日=2000-02-29", "--field", "身份证=11010519491231002X",
        "--field", "人数=2"},
       "",
       ""},
      // 联系人 is no field here but gives the sign-up name.
      {{"--field", "联系人=王五", "--field", "手机号=abc"},
       "",
       "⚠️  手机号 的值不是 11 位手机号: abc（仍然提交）\n"
       "⚠️  必填项未填写: 姓名（仍然提交）\n"
       "⚠️  必填项未填写: 组别（仍然提交）\n"},
      {{"--field", "姓名= ", "--field", "组别=中级", "--field", "生日=2001-02-29", "--field",
        "身份证=1234", "--field", "人数=两个"},
       "",
       "⚠️  人数 的值不是 数字: 两个（仍然提交）\n"
       "⚠️  生日 的值不是 有效日期（如 2026-05-27）: "
       "2001-02-29（仍然提交）\n"
       "⚠️  身份证 的值不是 身份证号（17 位数字加一位数字或 X）: "
       "1234（仍然提交）\n"
       "⚠️  必填项未填写: 姓名（仍然提交）\n"},
      {{},
       R"([{"fieldName":"组别","value":"初级"},{"fieldName":"手机号","value":"12"},"x"])",
       "⚠️  手机号 的值不是 11 位手机号: 12（仍然提交）\n"
       "⚠️  必填项未填写: 姓名（仍然提交）\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warnings);
    transport.requests.clear();
    std::vector<std::string> flags = c.flags;
    if (!c.fileContent.empty()) flags = {"--file", file(c.fileContent)};
    Status s = sign(flags);
    ASSERT_TRUE(s.ok()) << s.message();
    // Compared whole, so a surplus warning fails the case as surely as a lost one; the first row
    // expects none.
    EXPECT_EQ(err(), c.warnings);
    EXPECT_EQ(transport.to("POST /activity/sign").size(), 1u);
    EXPECT_TRUE(out().ends_with("  报名成功! 响应: {\"signId\":9}\n\n")) << out();
  }
}

}  // namespace
}  // namespace brivon::cmd
