#include "cli/values.h"

#include <gtest/gtest.h>

namespace brivon::cli {
namespace {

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

TEST(ValuesDeathTest, MisreadingTheTableStopsTheProgram) {
  const Values v = sample();
  EXPECT_DEATH((void)v.text("nosuch"), "no flag \"nosuch\"");
  EXPECT_DEATH((void)v.text("type"), "another kind");
  EXPECT_DEATH((void)v.on("name"), "another kind");
  Values twice;
  twice.declare({"name", 0, FlagKind::Text, "", ""});
  EXPECT_DEATH(twice.declare({"name", 0, FlagKind::Switch, "", ""}), "defined twice");
}

TEST(ValuesDeathTest, UnusableDefinitionsStopTheProgram) {
  Values v;
  EXPECT_DEATH(v.declare({"type", 't', FlagKind::Integer, "many", ""}), "must be an integer");
  EXPECT_DEATH(v.declare({"on", 0, FlagKind::Switch, "yes", ""}), "true or false");
  EXPECT_DEATH(v.declare({"field", 0, FlagKind::TextList, "a", ""}), "starts empty");
  EXPECT_DEATH(v.declare({"", 0, FlagKind::Text, "", ""}), "flag name");
  EXPECT_DEATH(v.declare({"-x", 0, FlagKind::Text, "", ""}), "flag name");
  EXPECT_DEATH(v.declare({"a=b", 0, FlagKind::Text, "", ""}), "flag name");
  EXPECT_DEATH(v.declare({"x", '-', FlagKind::Text, "", ""}), "shorthand");
}

}  // namespace
}  // namespace brivon::cli
