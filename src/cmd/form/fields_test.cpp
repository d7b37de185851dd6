// fields in-process: its argument rule, the listing of a form, and each
// kind of change with the exact form it sends back.
#include "cmd/form/fields.h"

#include <fstream>
#include <sstream>

#include "support/command_fixture.h"
#include "support/form_fields.h"

namespace brivon::cmd {
namespace {

using FieldsCommand = CommandFixture;

// Exactly one argument is accepted, so the two lines sit on either side of that limit: none and
// two.
TEST_F(FieldsCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"fields"}, "accepts 1 arg(s), received 0");
  expectArgCountRefused({"fields", "1", "2"}, "accepts 1 arg(s), received 2");
}

TEST_F(FieldsCommand, RemoveTakesAnInteger) {
  login();
  Status s = run({"fields", "45480", "--remove", "二"});
  ASSERT_FALSE(s.ok());
  // rfind with position 0 can match only at the very start, which makes this a prefix check. The
  // text that follows the flag's name in the message is left open.
  EXPECT_EQ(s.message().rfind("invalid argument \"二\" for \"--remove\" flag", 0), 0u)
      << s.message();
  // With a login in place, the empty request list shows that the bad flag value alone stopped the
  // run.
  EXPECT_TRUE(transport.requests.empty());
}

// A new name needs the position it is for; without one nothing is sent,
// whatever else the line asks for. A file still wins over everything.
TEST_F(FieldsCommand, RenameWithoutAPositionIsRefusedBeforeAnyCall) {
  login();
  // The lines cover --remove left out, zero and negative, and a rename beside an --add that would
  // be a valid change by itself.
  const std::vector<std::vector<std::string>> lines = {
      {"fields", "45480", "--rename", "名字"},
      {"fields", "45480", "--rename", "名字", "--remove", "0"},
      {"fields", "45480", "--rename", "名字", "--remove", "-2"},
      {"fields", "45480", "--rename", "名字", "--add", "备注:文本"},
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(::testing::PrintToString(line));
    Status s = run(line);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), kRenameNeedsPosition);
    // The text is spelled out beside the constant so that an edit to kRenameNeedsPosition fails
    // here. The check above would follow the edit and still pass.
    EXPECT_EQ(
        s.message(),
        "--rename 需配合 --remove 指定要改名的填表项序号，如: --remove 1 --rename \"新名称\"");
    EXPECT_EQ(out(), "");
  }
  // The loop does not reset the transport, so this one check covers all four lines.
  EXPECT_TRUE(transport.requests.empty());
}

TEST(PrintFields, OptionLinesComeFromChoiceContentOnly) {
  model::SignListDetail choice;
  choice.FieldName = "性别";
  choice.Type = 2;
  choice.IsRequired = 1;
  choice.Content = R"([{"maxNum":-1,"value":"男"},{"maxNum":-1,"value":"女"}])";
  // Both fields carry this entry, the second through the copy below, and its text must appear
  // nowhere in the output: the options are read from Content.
  choice.FmFieldNumList = std::vector<model::FieldNumItem>{{0, 0, "不显示", 1, 0}};
  // The copy keeps the choice's Content. That the second field prints no options line therefore
  // follows from its type, 9, and not from a lack of options.
  model::SignListDetail text = choice;
  text.FieldName = "备注";
  text.Type = 9;
  text.IsRequired = 0;
  std::ostringstream out;
  printFields(out, -3, {choice, text});
  EXPECT_EQ(out.str(),
            "\n  活动 ID: -3 的填表项 (共 2 个)\n"
            "  ─────────────────────────────────────────────\n"
            "  1. 性别  [单选] (必填)\n"
            "     选项: 男, 女\n"
            "  2. 备注  [多行文本] (选填)\n\n");
}

using namespace testing::forms;

// A login of the token "test-token", and the activity's form as the
// service answers.
class FieldsRun : public CommandFixture {
 protected:
  FieldsRun() { login("test-token"); }

  // A form file holding `content`.
  std::string file(const std::string& content) {
    const std::string path = (dir() / "signlist.json").string();
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before its path reaches a command. Binary mode keeps the bytes as given on every
    // platform.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
  }
};

TEST_F(FieldsRun, EmptyFormLists) {
  // An empty list, an object without the key and null data all count as a form with no fields, and
  // none of them is an error.
  for (const char* data : {R"({"fieldList":[]})", "{}", "null"}) {
    SCOPED_TRACE(data);
    transport.reset();
    scriptOk(kFormListRoute, data);
    Status s = run({"fields", "45480"});
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(out(), "\n  活动 ID: 45480 的填表项 (共 0 个)\n" + kSeparator + "  暂无填表项\n\n");
  }
}

TEST_F(FieldsRun, AddAppendsANewField) {
  struct Case {
    const char* name;
    std::string form;  // the fetch's data
    std::vector<std::string> flags;
    std::string progressName;
    std::string sent;
  };
  // A new field's sort is the number of fields already there: 0 on an empty form, 3 after three.
  // Blanks around the name and type are trimmed, and options given to a text type are dropped, so
  // " 备注2 : 多行文本 : a,b" is sent as 备注2 with type 9 and no content.
  const Case cases[] = {
      {"choice on an empty form",
       R"({"fieldList":[]})",
       {"--add", "性别:单选:男,女"},
       "性别",
       updateBody(
           R"({"content":"[{\"maxNum\":-1,\"value\":\"男\"},{\"maxNum\":-1,\"value\":\"女\"}]",)"
           R"("fieldName":"性别","ifDel":2,"isRequired":1,"sort":0,"type":2})")},
      {"optional text after three stored fields",
       kThreeFields,
       {"--optional", "--add", " 备注2 : 多行文本 : a,b"},
       "备注2",
       updateBody(name11(0) + "," + gender12(1) + "," + note13(2) +
                  R"(,{"fieldName":"备注2","ifDel":2,"isRequired":0,"sort":3,"type":9})")},
      {"numeric type, --remove 0 asks for no removal",
       R"({"fieldList":[]})",
       {"--remove", "0", "--add", "x:7"},
       "x",
       updateBody(R"({"fieldName":"x","ifDel":2,"isRequired":1,"sort":0,"type":7})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The size check below expects exactly one update, so requests of an earlier case must not be
    // left over.
    transport.reset();
    scriptOk(kFormListRoute, c.form);
    scriptOk(kFormUpdateRoute, "true");
    std::vector<std::string> args = {"fields", "45480"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    Status s = run(args);
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(out(), "\n  📝 添加填表项: " + c.progressName + "...\n  ✅ 添加成功!\n\n");
    ASSERT_EQ(transport.to(kFormUpdateRoute).size(), 1u);
    EXPECT_EQ(transport.to(kFormUpdateRoute)[0].body, c.sent);
    EXPECT_EQ(transport.to(kFormListRoute).at(0).body, kFetchBody);
  }
}

TEST_F(FieldsRun, RemoveMarksTheFieldDeleted) {
  scriptOk(kFormListRoute, kThreeFields);
  scriptOk(kFormUpdateRoute, "true");
  // --add is ignored when --remove is given.
  Status s = run({"fields", "45480", "--remove", "2", "--add", "x:文本"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(), "\n  🗑️  删除填表项 #2: 性别...\n  ✅ 已删除: 性别\n\n");
  // A stored field that is removed is still sent and keeps its place, so the field after it stays
  // at 2 and does not move up to 1.
  ASSERT_EQ(transport.to(kFormUpdateRoute).size(), 1u);
  EXPECT_EQ(transport.to(kFormUpdateRoute)[0].body,
            updateBody(name11(0) + "," + gender12(1, 1) + "," + note13(2)));
}

TEST_F(FieldsRun, RemovingAnUnsavedFieldLeavesItOut) {
  // The middle field has id 0. It is dropped from the form sent back, and the field after it
  // closes the gap, moving from sort 2 to 1.
  scriptOk(kFormListRoute,
           R"({"fieldList":[{"id":11,"activityId":45480,"fieldName":"姓名","type":1,)"
           R"("isRequired":1,"isOpen":1,"ifDel":2},{"id":0,"fieldName":"草稿","type":1},)"
           R"({"id":13,"activityId":45480,"fieldName":"备注","type":9,"isRequired":1,)"
           R"("isOpen":1,"ifDel":2,"fmFieldNumList":[]}]})");
  scriptOk(kFormUpdateRoute, "true");
  Status s = run({"fields", "45480", "--remove", "2"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(), "\n  🗑️  删除填表项 #2: 草稿...\n  ✅ 已删除: 草稿\n\n");
  EXPECT_EQ(transport.to(kFormUpdateRoute).at(0).body, updateBody(name11(0) + "," + note13(1)));
}

TEST_F(FieldsRun, RenameChangesOnlyTheName) {
  scriptOk(kFormListRoute, kThreeFields);
  scriptOk(kFormUpdateRoute, "true");
  // --rename wins over --add; the new name is taken as typed.
  Status s = run({"fields", "45480", "--add", "x:文本", "--rename", " 称呼 ", "--remove", "2"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(),
            "\n  ✏️  修改填表项 #2: 性别 →  称呼 ...\n  ✅ 修改成功!\n\n");
  // All three fields go back at their old positions, although only the second one changed. The
  // blanks around the new name survive both here and in the progress line.
  EXPECT_EQ(transport.to(kFormUpdateRoute).at(0).body,
            updateBody(name11(0) + "," + gender12(1, 2, " 称呼 ") + "," + note13(2)));
}

TEST_F(FieldsRun, FileReplacesTheFormWithoutFetchingIt) {
  // Only the update route is scripted, since this path needs no fetch. The single request counted
  // below confirms it.
  scriptOk("POST /activity/updateActivitySignList", R"({"ok":1})");
  const std::string path = file(
      R"([ {"signListName":"报名信息","signField":[{"type":1.0,"fieldName":"a&b","sort":0}]} ])");
  Status s =
      run({"fields", "45480", "-F", path, "--add", "x:文本", "--remove", "1", "--rename", "y"});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(), "\n  📝 替换填表项 (活动 ID: 45480)...\n  ✅ 填表项替换成功!\n\n");
  const auto sent = transport.requests;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].url, std::string(kServer) + "/activity/updateActivitySignList");
  EXPECT_EQ(sent[0].body,
            R"({"id":45480,"signList":[{"signField":[{"fieldName":"a\u0026b","sort":0,"type":1}],)"
            R"("signListName":"报名信息"}]})");
}

}  // namespace
}  // namespace brivon::cmd
