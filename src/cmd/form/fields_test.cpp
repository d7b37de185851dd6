// fields' argument rule and the listing of a form.
#include "cmd/form/fields.h"

#include <sstream>

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using FieldsCommand = CommandFixture;

// Tries both sides of the required count, none and two.
TEST_F(FieldsCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"fields"}, "accepts 1 arg(s), received 0");
  expectArgCountRefused({"fields", "1", "2"}, "accepts 1 arg(s), received 2");
}

TEST_F(FieldsCommand, RemoveTakesAnInteger) {
  login();
  Status s = run({"fields", "45480", "--remove", "二"});
  ASSERT_FALSE(s.ok());
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(s.message().rfind("invalid argument \"二\" for \"--remove\" flag", 0), 0u)
      << s.message();
  EXPECT_TRUE(transport.requests.empty());
}

// A new name needs the position it is for; without one nothing is sent,
// whatever else the line asks for. A file still wins over everything.
TEST_F(FieldsCommand, RenameWithoutAPositionIsRefusedBeforeAnyCall) {
  // Logged in first, so that a missing login cannot be what stops these lines.
  login();
  // Covers a remove that is absent, zero and negative, and a rename next to an --add, which must
  // not go ahead on its own.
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
    // The text is spelled out besides the constant, so that an accidental edit of the constant
    // fails here too.
    EXPECT_EQ(
        s.message(),
        "--rename 需配合 --remove 指定要改名的填表项序号，如: --remove 1 --rename \"新名称\"");
    EXPECT_EQ(out(), "");
  }
  EXPECT_TRUE(transport.requests.empty());
}

// Prints two fields with identical content but different types; only the choice field may show its
// options.
TEST(PrintFields, OptionLinesComeFromChoiceContentOnly) {
  model::SignListDetail choice;
  choice.FieldName = "性别";
  choice.Type = 2;
  choice.IsRequired = 1;
  choice.Content = R"([{"maxNum":-1,"value":"男"},{"maxNum":-1,"value":"女"}])";
  choice.FmFieldNumList = std::vector<model::FieldNumItem>{{0, 0, "不显示", 1, 0}};
  // Copying keeps the option list in Content, so the missing option line below can only come from
  // the type.
  model::SignListDetail text = choice;
  text.FieldName = "备注";
  text.Type = 9;
  text.IsRequired = 0;
  std::ostringstream out;
  // The function prints the ID as given, so even a negative one appears unchanged in the heading.
  printFields(out, -3, {choice, text});
  EXPECT_EQ(out.str(),
            "\n  活动 ID: -3 的填表项 (共 2 个)\n"
            "  ─────────────────────────────────────────────\n"
            "  1. 性别  [单选] (必填)\n"
            "     选项: 男, 女\n"
            "  2. 备注  [多行文本] (选填)\n\n");
}

}  // namespace
}  // namespace brivon::cmd
