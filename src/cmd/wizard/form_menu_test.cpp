/*
 * Feeds typed lines to the form menu and the add-fields dialogue, then checks the resulting fields
 * and, in several cases, the exact text printed. Each line of a script answers one question, so a
 * script must be read against the order in which the code asks. Where it runs out, the remaining
 * questions take their defaults, except a required options question, which fails. Adding or moving
 * a question therefore shifts the meaning of the scripts here.
 */
#include "cmd/wizard/form_menu.h"

#include <gtest/gtest.h>

#include "model/records.h"
#include "support/scripted_console.h"

namespace brivon::cmd::wizard {
namespace {

// The full text of one pass through the menu; how often it occurs in an expected string is the
// number of passes.
const std::string kMenu =
    "\n  填表项操作:\n"
    "    1=添加字段  2=删除字段  3=修改字段名  4=修改选项(单选/多选)  回车=完成\n" +
    question("  请选择操作");
const std::string kDeleteWhich = question("  要删除第几个（序号） []");
const std::string kChangeWhich = question("  要修改第几个（序号） []");

// A field as if fetched: the non-zero id passed in makes a deletion mark it instead of removing
// it.
model::SignListDetail existing(std::int64_t id, const std::string& name, std::int64_t type) {
  model::SignListDetail f;
  f.ID = id;
  f.FieldName = name;
  f.Type = type;
  f.IsRequired = 1;
  return f;
}

// Puts order, names and deletion marks into one comparable list; a field with IfDel 1 gets "(删)"
// after its name.
std::vector<std::string> names(const WorkingForm& form) {
  std::vector<std::string> out;
  for (const auto& f : form.fields) out.push_back(f.FieldName + (f.IfDel == 1 ? "(删)" : ""));
  return out;
}

// One choice field between two plain ones, so positions can be right, out of range or of the wrong
// type. Its options differ in ID and quota: 男 is 501 with a limit of 10, 女 is 502 with -1.
WorkingForm threeFields() {
  WorkingForm form;
  form.fields = {existing(11, "姓名", 1), existing(12, "性别", 2), existing(13, "手机号", 11)};
  form.fields[1].FmFieldNumList =
      std::vector<model::FieldNumItem>{{501, 1, "男", 10, 2}, {502, 2, "女", -1, 2}};
  return form;
}

TEST(PrintCurrentForm, TypesRequiredFlagsAndOptions) {
  // Type 14 has no name in the type map, so it is printed as 类型14.
  std::vector<model::SignListDetail> fields = {existing(1, "数量", 13), existing(2, "上传", 14),
                                               existing(3, "性别", 2), existing(4, "爱好", 4),
                                               existing(5, "坏的", 2)};
  fields[1].IsRequired = 0;
  fields[2].FmFieldNumList =
      std::vector<model::FieldNumItem>{{0, 0, "男", -1, 0}, {0, 0, "女", -1, 0}};
  // Disagrees with the option list on purpose: 不看 must not appear in the output.
  fields[2].Content = R"([{"value":"不看"}])";
  fields[3].Content = R"([{"maxNum":-1,"value":"读书"},{"value":"跑步"}])";
  // Content that cannot be parsed costs the field its options line and nothing else.
  fields[4].Content = "not json";
  std::ostringstream out;
  printCurrentForm(out, fields);
  EXPECT_EQ(out.str(),
            "  当前填表项:\n"
            "    1. 数量  [数量] (必填)\n"
            "    2. 上传  [类型14] (选填)\n"
            "    3. 性别  [单选] (必填)\n"
            "       选项: 男, 女\n"
            "    4. 爱好  [多选] (必填)\n"
            "       选项: 读书, 跑步\n"
            "    5. 坏的  [单选] (必填)\n");
  std::ostringstream empty;
  printCurrentForm(empty, {});
  EXPECT_EQ(empty.str(), "  当前无填表项\n");
}

TEST(AddFieldsInteractive, NumbersAfterTheCurrentFieldsAndDropsEmptyOptions) {
  // 爱好 is type 4, optional, with options "A,, B ,". 留言 takes the default type and requirement
  // through two blanks, and the last blank ends the dialogue.
  ScriptedConsole s("爱好\n4\nn\nA,, B ,\n留言\n\n\n\n");
  Result<AddedFields> added = addFieldsInteractive(s.console, {existing(1, "姓名", 1)});
  ASSERT_TRUE(added.ok()) << added.message();
  EXPECT_TRUE(added->added);
  ASSERT_EQ(added->fields.size(), 3u);
  const model::SignListDetail& hobby = added->fields[1];
  EXPECT_EQ(hobby.ID, 0);
  EXPECT_EQ(hobby.Type, 4);
  EXPECT_EQ(hobby.IsRequired, 0);
  // B is trimmed and has sort 2, not 1: the empty piece between the commas is dropped but still
  // counts as a position.
  EXPECT_EQ(hobby.Content,
            R"([{"maxNum":-1,"sort":0,"value":"A"},{"maxNum":-1,"sort":2,"value":"B"}])");
  // A new field's options travel in content alone; no option list is made for it here.
  EXPECT_FALSE(hobby.FmFieldNumList.has_value());
  EXPECT_EQ(added->fields[2].Type, 1);
  EXPECT_EQ(added->fields[2].IsRequired, 1);
  const std::string typeMenu =
      "  字段类型:\n    1=文本  2=单选  3=日期  4=多选  5=图片\n"
      "    9=多行文本  10=身份证  11=手机号  13=数量\n" +
      question("  请选择类型 [1]") + question("  是否必填 [Y/n]");
  EXPECT_EQ(s.printed(), "\n  ── 添加填表项 ──\n  提示: 输入空行结束添加\n\n" +
                             question("  [字段 2] 字段名称（直接回车结束添加）") + typeMenu +
                             question("  多选选项（逗号分隔，如: 选项A,选项B,选项C）") + "\n" +
                             question("  [字段 3] 字段名称（直接回车结束添加）") + typeMenu + "\n" +
                             question("  [字段 4] 字段名称（直接回车结束添加）"));
}

TEST(AddFieldsInteractive, OnlyBlankOptionsLeaveTheContentEmpty) {
  // Type 2, a blank for required, then an options answer without any text. The input ends at the
  // next name question, which counts as a blank name and so is no failure.
  ScriptedConsole s("性别\n2\n\n , \n");
  Result<AddedFields> added = addFieldsInteractive(s.console, {});
  ASSERT_TRUE(added.ok());
  ASSERT_EQ(added->fields.size(), 1u);
  EXPECT_EQ(added->fields[0].Content, "");
  ScriptedConsole none("\n");
  // A blank at the first name returns the given fields unchanged, with added still false.
  Result<AddedFields> nothing = addFieldsInteractive(none.console, {existing(1, "姓名", 1)});
  ASSERT_TRUE(nothing.ok());
  EXPECT_FALSE(nothing->added);
  EXPECT_EQ(nothing->fields.size(), 1u);
}

TEST(RunFormMenu, DeletedExistingFieldsKeepTheirPlace) {
  WorkingForm form = threeFields();
  // Delete 2, delete 2 again, then rename 3: still 手机号.
  ScriptedConsole s("2\n2\n2\n2\n3\n3\n电话\n\n");
  ASSERT_TRUE(runFormMenu(s.console, form).ok());
  EXPECT_EQ(names(form), (std::vector<std::string>{"姓名", "性别(删)", "电话"}));
  EXPECT_TRUE(form.fieldsChanged);
  EXPECT_EQ(s.printed(), kMenu + kDeleteWhich + "  🗑️  已删除: 性别\n" + kMenu +
                             kDeleteWhich + "  🗑️  已删除: 性别\n" + kMenu +
                             kChangeWhich + question("  新名称（原: 手机号） [手机号]") +
                             "  ✏️  手机号 → 电话\n" + kMenu);
}

TEST(RunFormMenu, AddedFieldsThatAreDeletedDisappear) {
  WorkingForm form = threeFields();
  // Add 备注 (4th) and 留言 (5th), delete 4, rename 4: now 留言.
  ScriptedConsole s("1\n备注\n9\n\n留言\n\n\n\n2\n4\n3\n4\n附言\n");
  ASSERT_TRUE(runFormMenu(s.console, form).ok());
  EXPECT_EQ(names(form), (std::vector<std::string>{"姓名", "性别", "手机号", "附言"}));
  EXPECT_TRUE(form.fieldsChanged);
}

TEST(RunFormMenu, WrongAnswersWarnAndChangeNothing) {
  WorkingForm form = threeFields();
  // In order: two unknown choices; positions 0 and 4 to delete; x to rename; 9 and then 1 for
  // options, where 1 is a text field; a blank position for each action; and 姓名 renamed to itself.
  ScriptedConsole s("5\nabc\n2\n0\n2\n4\n3\nx\n4\n9\n4\n1\n2\n\n3\n\n4\n\n3\n1\n姓名\n");
  ASSERT_TRUE(runFormMenu(s.console, form).ok());
  EXPECT_FALSE(form.fieldsChanged);
  EXPECT_EQ(names(form), (std::vector<std::string>{"姓名", "性别", "手机号"}));
  const std::string choiceList = "  可修改选项的字段:\n    2. 性别 [单选]\n";
  // The invalid position under option editing gives the shorter warning, without the number of
  // fields.
  EXPECT_EQ(s.printed(),
            kMenu + kMenu + kMenu + kDeleteWhich +
                "  ⚠️  无效序号，当前有 3 "
                "个填表项\n" +
                kMenu + kDeleteWhich +
                "  ⚠️  无效序号，当前有 3 "
                "个填表项\n" +
                kMenu + kChangeWhich +
                "  ⚠️  无效序号，当前有 3 "
                "个填表项\n" +
                kMenu + choiceList + kChangeWhich + "  ⚠️  无效序号\n" + kMenu +
                choiceList + kChangeWhich + "  ⚠️  该字段不是单选/多选类型\n" +
                kMenu + kDeleteWhich + kMenu + kChangeWhich + kMenu + choiceList + kChangeWhich +
                kMenu + kChangeWhich + question("  新名称（原: 姓名） [姓名]") + kMenu);
}

TEST(RunFormMenu, EmptyFormsAndFormsWithoutChoices) {
  WorkingForm empty;
  // The three actions each refuse an empty form before asking for a position, so one line per
  // action is enough.
  ScriptedConsole s("2\n3\n4\n");
  ASSERT_TRUE(runFormMenu(s.console, empty).ok());
  EXPECT_EQ(s.printed(), kMenu + "  没有可删除的填表项\n" + kMenu + "  没有可修改的填表项\n" +
                             kMenu + "  没有可修改的填表项\n" + kMenu);

  WorkingForm plain;
  // This form is not empty but has no choice field, so option editing stops at its second check.
  plain.fields = {existing(1, "姓名", 1)};
  ScriptedConsole t("4\n");
  ASSERT_TRUE(runFormMenu(t.console, plain).ok());
  EXPECT_EQ(t.printed(), kMenu + "  没有单选/多选类型的填表项\n" + kMenu);
}

TEST(RunFormMenu, ReplacingOptionsDropsQuotasAndIds) {
  WorkingForm form = threeFields();
  // A and B match neither 男 nor 女, so nothing is carried over; the blank piece between them is
  // dropped.
  ScriptedConsole s("4\n2\nA, ,B\n");
  ASSERT_TRUE(runFormMenu(s.console, form).ok());
  EXPECT_TRUE(form.fieldsChanged);
  const model::SignListDetail& field = form.fields[1];
  ASSERT_EQ(field.FmFieldNumList->size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // Zero IDs, a quota of -1 and ifDel 0 are what an entry without an earlier match looks like.
    EXPECT_EQ(model::toJson((*field.FmFieldNumList)[i]),
              std::string(R"({"filedNumId":0,"itemId":0,"value":")") + (i == 0 ? "A" : "B") +
                  R"(","maxNum":-1,"ifDel":0})");
  }
  EXPECT_EQ(field.Content, R"([{"maxNum":-1,"value":"A"},{"maxNum":-1,"value":"B"}])");
  EXPECT_NE(s.printed().find("  当前单选选项: 男, 女\n" + question("  新单选选项（逗号分隔）") +
                             "  ✅ 选项已更新\n"),
            std::string::npos)
      << s.printed();
}

// An option whose text stays keeps its quota and ID, wherever it now
// stands; a new one starts without a limit.
TEST(RunFormMenu, ReplacingOptionsKeepsTheQuotaAndIdOfUnchangedOnes) {
  WorkingForm form = threeFields();
  // 女 and 男 swap places and 其他 goes in front, so matching by position would give the wrong IDs.
  // The space before 女 is trimmed before the comparison.
  ScriptedConsole s("4\n2\n其他, 女,男\n");
  ASSERT_TRUE(runFormMenu(s.console, form).ok());
  const model::SignListDetail& field = form.fields[1];
  ASSERT_EQ(field.FmFieldNumList->size(), 3u);
  EXPECT_EQ(model::toJson((*field.FmFieldNumList)[0]),
            R"({"filedNumId":0,"itemId":0,"value":"其他","maxNum":-1,"ifDel":0})");
  EXPECT_EQ(model::toJson((*field.FmFieldNumList)[1]),
            R"({"filedNumId":502,"itemId":2,"value":"女","maxNum":-1,"ifDel":2})");
  // 男 is now last and still has ID 501 and its limit of 10.
  EXPECT_EQ(model::toJson((*field.FmFieldNumList)[2]),
            R"({"filedNumId":501,"itemId":1,"value":"男","maxNum":10,"ifDel":2})");
  EXPECT_EQ(
      field.Content,
      R"([{"maxNum":-1,"value":"其他"},{"maxNum":-1,"value":"女"},{"maxNum":10,"value":"男"}])");

  // Options known only from the content keep their quota from there.
  WorkingForm fromContent = threeFields();
  // With the option list gone, content is the one source left: 女 keeps 4 from there, and 未知 starts
  // at -1.
  fromContent.fields[1].FmFieldNumList.reset();
  fromContent.fields[1].Content = R"([{"maxNum":3,"value":"男"},{"maxNum":4,"value":"女"}])";
  ScriptedConsole again("4\n2\n女,未知\n");
  ASSERT_TRUE(runFormMenu(again.console, fromContent).ok());
  EXPECT_EQ(fromContent.fields[1].Content,
            R"([{"maxNum":4,"value":"女"},{"maxNum":-1,"value":"未知"}])");
}

TEST(RunFormMenu, BlankReplacementOptionsChangeNothing) {
  WorkingForm form = threeFields();
  ScriptedConsole s("4\n2\n , ,\n");
  ASSERT_TRUE(runFormMenu(s.console, form).ok());
  // The field was chosen and the question answered, yet the flag stays false, because no option
  // had any text.
  EXPECT_FALSE(form.fieldsChanged);
  EXPECT_EQ(form.fields[1].FmFieldNumList->size(), 2u);
}

TEST(RunFormMenu, EndOfInputAtARequiredOptionsQuestionFails) {
  // The first script ends where the new options of 性别 are asked for. The second adds a type 2
  // field and ends at its options, so the error has to come up through addFieldsInteractive as
  // well.
  for (const char* input : {"4\n2\n", "1\n性别\n2\n\n"}) {
    WorkingForm form = threeFields();
    ScriptedConsole s(input);
    EXPECT_FALSE(runFormMenu(s.console, form).ok()) << input;
  }
}

}  // namespace
}  // namespace brivon::cmd::wizard
