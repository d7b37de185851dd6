/*
 * Exercises the field functions directly, without a command or a connection. Arguments go through
 * stringField or typedField, and the results are compared as written JSON, as query text or as the
 * refusal message. The body and query tests build their fields with the typed helper, so they rest
 * on the parsing covered by the tests before them.
 */
#include "cmd/raw/api_fields.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace brivon::cmd {
namespace {

// What -F makes of a value, written as the body would carry it.
TEST(ApiFields, TypedValuesAreJsonLiteralsOrStrings) {
  // The upper rows become JSON literals and the lower ones strings. 9223372036854775807 is the
  // largest int64; a double could not hold it exactly. -0.25e2 is a double and is written as -25.
  struct Case {
    const char* arg;
    const char* json;
  } cases[] = {
      {"k=true", "true"},
      {"k=false", "false"},
      {"k=null", "null"},
      {"k=0", "0"},
      {"k=-12", "-12"},
      {"k=9223372036854775807", "9223372036854775807"},
      {"k=1.5", "1.5"},
      {"k=-0.25e2", "-25"},
      {"k=1E3", "1000"},
      // Not JSON literals: strings as typed.
      {"k=True", R"("True")"},
      {"k=007", R"("007")"},
      {"k=+1", R"("+1")"},
      {"k=1.", R"("1.")"},
      {"k=.5", R"(".5")"},
      {"k=0x1F", R"("0x1F")"},
      {"k=1e", R"("1e")"},
      {"k= 1", R"(" 1")"},
      {"k=", R"("")"},
      {"k=a=b", R"("a=b")"},
      {"k=周末", R"("周末")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    Result<ApiField> f = typedField(c.arg);
    // ASSERT, because reading the field of a failed result below would make no sense.
    ASSERT_TRUE(f.ok()) << f.message();
    EXPECT_EQ(f->key, "k");
    // Compared as JSON text, so 0 and "0" differ: the quotes show the type.
    EXPECT_EQ(json::write(f->value), c.json);
    // The query carries what was typed.
    EXPECT_EQ(f->text, std::string(c.arg).substr(2));
  }
  // -f never types.
  for (const char* arg : {"k=true", "k=12", "k=null"}) {
    Result<ApiField> f = stringField(arg);
    ASSERT_TRUE(f.ok());
    EXPECT_TRUE(f->value.is_string()) << arg;
    // substr(2) drops "k=" and leaves the value as typed.
    EXPECT_EQ(f->value.get<std::string>(), std::string(arg).substr(2));
  }
}

TEST(ApiFields, AFieldNeedsAKeyAndAnEqualsSign) {
  // No "=", nothing before it, and an empty argument: both functions share the split, so both give
  // the same message.
  for (const char* arg : {"key", "=value", ""}) {
    SCOPED_TRACE(arg);
    EXPECT_EQ(stringField(arg).message(), std::string("字段须写成 key=value: ") + arg);
    EXPECT_EQ(typedField(arg).message(), std::string("字段须写成 key=value: ") + arg);
  }
}

TEST(ApiFields, AtFileReadsTheFileAsAString) {
  testing::TempDir dir{"brivon-api-fields"};
  const std::string path = (dir.path() / "note.txt").string();
  // Binary mode keeps the line feeds as they are on Windows, where text mode would write CR LF and
  // break the comparison. The stream is a temporary and closes at the end of the statement, before
  // the file is read.
  std::ofstream(path, std::ios::binary) << "第一行\n\"第二行\"\n";
  Result<ApiField> f = typedField("note=@" + path);
  ASSERT_TRUE(f.ok()) << f.message();
  // In the body the quotes and line feeds are escaped, while the text for the query holds the
  // content as read.
  EXPECT_EQ(json::write(f->value), R"("第一行\n\"第二行\"\n")");
  EXPECT_EQ(f->text, "第一行\n\"第二行\"\n");
  // A file that holds a number is still a string.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "42";
  EXPECT_EQ(json::write(typedField("n=@" + path)->value), R"("42")");
  // -f takes "@" literally.
  EXPECT_EQ(stringField("n=@" + path)->value.get<std::string>(), "@" + path);

  const std::string missing = (dir.path() / "missing.txt").string();
  Result<ApiField> absent = typedField("note=@" + missing);
  ASSERT_FALSE(absent.ok());
  // Only the start is compared, since the system's own words follow the file name.
  EXPECT_TRUE(absent.message().starts_with("读取字段 note 的文件失败: open " + missing))
      << absent.message();
}

// Takes valid arguments only: each result is dereferenced without a test. Errors meant for
// fieldsBody, such as an empty key part, pass through because typedField does not look at dots.
std::vector<ApiField> typed(std::initializer_list<const char*> args) {
  std::vector<ApiField> fields;
  for (const char* a : args) fields.push_back(*typedField(a));
  return fields;
}

TEST(ApiFields, DotsNestAndNothingIsSilentlyDropped) {
  struct Case {
    std::initializer_list<const char*> args;
    // Conflicts appear in both orders. The message names the later key first: a.b=1 then a=2 gives
    // "a 与 a.b".
    std::string bodyOrError;  // the body, or the refusal
  } cases[] = {
      {{}, "{}"},
      {{"b=1", "a=x"}, R"({"a":"x","b":1})"},
      {{"a.b=1", "a.c.d=true", "e=null"}, R"({"a":{"b":1,"c":{"d":true}},"e":null})"},
      {{"a=1", "a=2"}, "字段 a 重复"},
      {{"a.b=1", "a.b=2"}, "字段 a.b 重复"},
      {{"a=1", "a.b=2"}, "字段 a.b 与 a 冲突"},
      {{"a.b=1", "a=2"}, "字段 a 与 a.b 冲突"},
      {{"a.b=1", "a.b.c=2"}, "字段 a.b.c 与 a.b 冲突"},
      {{".a=1"}, "字段名无效: .a"},
      {{"a.=1"}, "字段名无效: a."},
      {{"a..b=1"}, "字段名无效: a..b"},
  };
  for (const Case& c : cases) {
    Result<json::Value> body = fieldsBody(typed(c.args));
    SCOPED_TRACE(c.bodyOrError);
    // One comparison serves both outcomes; an unexpected refusal shows its message against the
    // expected body.
    EXPECT_EQ(body.ok() ? json::write(*body) : body.message(), c.bodyOrError);
  }
}

TEST(ApiFields, TheQueryIsPercentEncodedInTheOrderGiven) {
  struct Case {
    // The rows cover no fields, a path that already has a query, a repeated key, and bytes that
    // need encoding: "+" becomes %2B, since servers often read a bare one as a space.
    std::string path;
    std::initializer_list<const char*> args;
    std::string query;
  } cases[] = {
      {"/x", {}, "/x"},
      {"/x", {"b=2", "a=1"}, "/x?b=2&a=1"},
      {"/x?key=k1", {"n=1"}, "/x?key=k1&n=1"},
      {"/x", {"a=1", "a=2"}, "/x?a=1&a=2"},
      {"/x", {"q=a b&c=d", "名=周末"}, "/x?q=a%20b%26c%3Dd&%E5%90%8D=%E5%91%A8%E6%9C%AB"},
      {"/x", {"a.b=-_.~", "p=1+1/2?#%"}, "/x?a.b=-_.~&p=1%2B1%2F2%3F%23%25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(withQuery(c.path, typed(c.args)), c.query);
  }
}

}  // namespace
}  // namespace brivon::cmd
