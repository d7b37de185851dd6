/*
 * Follows flag values from declaration through setting to reading, both in the Values object and
 * in members bound to it. sample() supplies the flag table for the tests of defaults, accepted and
 * refused values; the bound-member test builds its own. The death tests cover mistakes in the
 * table or in its use, which end the program instead of returning an error.
 */
#include "cli/values.h"

#include <gtest/gtest.h>

namespace brivon::cli {
namespace {

// Text, integer and switch flags appear both with a default and with an empty one, so the
// fallbacks "", 0 and false are covered as well as parsed defaults. Some flags have no shorthand
// (0), which changes how error messages spell them.
Values sample() {
  Values v;
  v.declare({"name", 'n', FlagKind::Text, "", "名称"});
  v.declare({"server", 0, FlagKind::Text, "https://api.example.com", "地址"});
  v.declare({"type", 't', FlagKind::Integer, "106", "类型"});
  v.declare({"page", 'p', FlagKind::Integer, "", "页码"});
  v.declare({"with-signlist", 0, FlagKind::Switch, "true", "复制"});
  v.declare({"confirm", 0, FlagKind::Switch, "", "确认"});
  v.declare({"field", 0, FlagKind::TextList, "", "值"});
  return v;
}

TEST(Values, StartAtTheirDefaultsUnchanged) {
  const Values v = sample();
  EXPECT_EQ(v.text("name"), "");
  EXPECT_EQ(v.text("server"), "https://api.example.com");
  EXPECT_EQ(v.integer("type"), 106);
  EXPECT_EQ(v.integer("page"), 0);
  EXPECT_TRUE(v.on("with-signlist"));
  EXPECT_FALSE(v.on("confirm"));
  EXPECT_TRUE(v.list("field").empty());
  for (const char* name : {"name", "server", "type", "page", "with-signlist", "confirm", "field"}) {
    EXPECT_FALSE(v.changed(name)) << name;
  }
}

// 0x10 is read as 16. The second name replaces the first, while both fields are kept in order, and
// "a=1,2" stays one element because set() does not split at commas.
TEST(Values, SetReadsEachKindAndMarksTheFlagChanged) {
  Values v = sample();
  ASSERT_TRUE(v.set("type", "0x10").ok());
  ASSERT_TRUE(v.set("with-signlist", "false").ok());
  ASSERT_TRUE(v.set("name", "a").ok());
  ASSERT_TRUE(v.set("name", "b").ok());
  ASSERT_TRUE(v.set("field", "a=1,2").ok());
  ASSERT_TRUE(v.set("field", "b=3").ok());
  ASSERT_TRUE(v.set("server", "https://api.example.com").ok());
  EXPECT_EQ(v.integer("type"), 16);
  EXPECT_FALSE(v.on("with-signlist"));
  EXPECT_EQ(v.text("name"), "b");
  EXPECT_EQ(v.list("field"), (std::vector<std::string>{"a=1,2", "b=3"}));
  EXPECT_TRUE(v.changed("server")) << "set to its default is still a change";
  EXPECT_FALSE(v.changed("page"));
}

// 99999999999999999999 has 20 digits, beyond the 19-digit int64 maximum, so it is well formed but
// out of range. The closing checks show that set() returned before touching the entry.
TEST(Values, RejectedValuesNameTheFlagAndKeepTheOldValue) {
  Values v = sample();
  const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
      {{"type", "abc"}, R"(invalid argument "abc" for "-t, --type" flag: invalid syntax)"},
      {{"type", "99999999999999999999"},
       R"(invalid argument "99999999999999999999" for "-t, --type" flag: value out of range)"},
      {{"confirm", "yes"}, R"(invalid argument "yes" for "--confirm" flag: invalid syntax)"},
  };
  for (const auto& [input, message] : cases) {
    Status s = v.set(input.first, input.second);
    ASSERT_FALSE(s.ok()) << input.second;
    EXPECT_EQ(s.message(), message);
  }
  EXPECT_EQ(v.integer("type"), 106);
  EXPECT_FALSE(v.on("confirm"));
  EXPECT_FALSE(v.changed("type"));
}

// The members a command's flags are bound to: each starts at its default
// when declared (whatever it held from an earlier run) and follows every
// value set, a list collecting them; a rejected value leaves it alone.
TEST(Values, BoundMembersFollowTheirFlags) {
  // The members start with values that differ from their flags' defaults, so each check after the
  // declarations proves that declare() wrote the member.
  struct Options {
    std::string name = "left over";
    std::string server;
    std::int64_t type = 1;
    bool withSignList = false;
    bool confirm = true;
    std::vector<std::string> fields{"left over"};
  } o;
  Values v;
  v.declare(bound("name", 'n', o.name, "名称"));
  v.declare(bound("server", 0, o.server, "地址", "https://api.example.com"));
  // set() does not consult the listed values: 0x10 is accepted below although 16 is not among
  // them.
  v.declare(bound("type", 't', o.type, "类型", "106", {"101", "106", "109"}));
  v.declare(bound("with-signlist", 0, o.withSignList, "复制", "true"));
  v.declare(bound("confirm", 0, o.confirm, "确认"));
  v.declare(bound("field", 0, o.fields, "值"));
  EXPECT_EQ(o.name, "");
  EXPECT_EQ(o.server, "https://api.example.com");
  EXPECT_EQ(o.type, 106);
  EXPECT_TRUE(o.withSignList);
  EXPECT_FALSE(o.confirm);
  EXPECT_TRUE(o.fields.empty());

  const std::pair<const char*, const char*> line[] = {
      {"name", "a"},    {"name", "b"},          {"type", "0x10"},
      {"type", "abc"},  {"with-signlist", "0"}, {"confirm", "t"},
      {"field", "a=1"}, {"field", "b=2,3"},     {"server", "https://x"}};
  // The results are dropped because one refusal is intended: "abc" comes after 0x10, and type must
  // still be 16 afterwards.
  for (const auto& [name, value] : line) (void)v.set(name, value);
  EXPECT_EQ(o.name, "b");
  EXPECT_EQ(o.server, "https://x");
  EXPECT_EQ(o.type, 16);
  EXPECT_FALSE(o.withSignList);
  EXPECT_TRUE(o.confirm);
  EXPECT_EQ(o.fields, (std::vector<std::string>{"a=1", "b=2,3"}));
  // The run's values say the same.
  EXPECT_EQ(v.text("name"), "b");
  EXPECT_EQ(v.integer("type"), 16);
}

// EXPECT_DEATH runs its statement in a child process and matches the text against what that
// process wrote to stderr. The second declaration of "name" has another kind and still collides,
// since entries are keyed by name alone.
TEST(ValuesDeathTest, MisreadingTheTableStopsTheProgram) {
  const Values v = sample();
  EXPECT_DEATH((void)v.text("nosuch"), "no flag \"nosuch\"");
  EXPECT_DEATH((void)v.text("type"), "another kind");
  EXPECT_DEATH((void)v.on("name"), "another kind");
  Values twice;
  twice.declare({"name", 0, FlagKind::Text, "", ""});
  EXPECT_DEATH(twice.declare({"name", 0, FlagKind::Switch, "", ""}), "defined twice");
}

// Each declaration dies in its own child process, so v stays empty here and a repeated name such
// as "type" or "name" could not fail as a duplicate instead.
TEST(ValuesDeathTest, UnusableDefinitionsStopTheProgram) {
  Values v;
  EXPECT_DEATH(v.declare({"type", 't', FlagKind::Integer, "many", ""}), "must be an integer");
  EXPECT_DEATH(v.declare({"on", 0, FlagKind::Switch, "yes", ""}), "true or false");
  EXPECT_DEATH(v.declare({"field", 0, FlagKind::TextList, "a", ""}), "starts empty");
  // WordReader could not match these names: it refuses an empty name or one starting with a dash,
  // and cuts a name at the first equals sign. A word opening with the shorthand '-' would be taken
  // for a long flag or the end of the flags.
  EXPECT_DEATH(v.declare({"", 0, FlagKind::Text, "", ""}), "flag name");
  EXPECT_DEATH(v.declare({"-x", 0, FlagKind::Text, "", ""}), "flag name");
  EXPECT_DEATH(v.declare({"a=b", 0, FlagKind::Text, "", ""}), "flag name");
  EXPECT_DEATH(v.declare({"x", '-', FlagKind::Text, "", ""}), "shorthand");
  // A member of another kind than the flag (only an initializer written by
  // hand can say so; bound() takes the kind from the member).
  bool on = false;
  std::string text;
  // deliver() goes by the member's type, so without this check an integer flag bound to a string
  // would hand over the entry's unused text rather than its number.
  EXPECT_DEATH(v.declare({"page", 'p', FlagKind::Integer, "1", "", {}, &text}), "bound to");
  EXPECT_DEATH(v.declare({"name", 'n', FlagKind::Text, "", "", {}, &on}), "bound to");
  EXPECT_DEATH(v.declare({"all", 0, FlagKind::TextList, "", "", {}, &text}), "bound to");
}

}  // namespace
}  // namespace brivon::cli
