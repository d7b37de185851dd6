// The export's rows kept on disk: columns that a later row brings, the
// cells each row lacks, and the JSON form of the values.
#include "cmd/signup/sheet_spool.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace brivon::cmd {
namespace {

// EXPECT does not end the function, so each step has an empty fallback to go on with when the text
// cannot be read.
Signup signup(const std::string& text) {
  auto doc = json::parseDocument(text);
  EXPECT_TRUE(doc.ok()) << text;
  auto s = readSignup(doc.ok() ? *doc : json::Document());
  EXPECT_TRUE(s.has_value()) << text;
  return s.value_or(Signup{});
}

// Every row as its cells, "-" for a cell the row lacks.
std::vector<std::vector<std::string>> rowsOf(SheetSpool& spool) {
  std::vector<std::vector<std::string>> rows;
  const Status s = spool.replay([&](const SheetSpool::Row& row) {
    std::vector<std::string> cells;
    // The views last only for this callback, hence the copies.
    for (const auto& [present, text] : row) cells.emplace_back(present ? std::string(text) : "-");
    rows.push_back(std::move(cells));
    return Status::Ok();
  });
  EXPECT_TRUE(s.ok()) << s.message();
  return rows;
}

// The form names "姓名" twice, which gives columns 4 and 5 before any row is added. The second row
// then brings "身高" as column 6, after the first row has been written, so the first row must read
// back as lacking it.
TEST(SheetSpool, ALabelMetLaterAddsAColumnThatEarlierRowsLack) {
  testing::TempDir dir;
  SheetSpool spool({"姓名", "姓名"}, SpoolCell::Text);
  ASSERT_TRUE(spool.open(dir.path().string()).ok());
  ASSERT_TRUE(spool.add(signup(R"({"id":1,"sign_info":"[{\"fieldName\":\"姓名\",\"value\":\"甲\"}]"})")).ok());
  ASSERT_TRUE(spool.add(signup(
      R"({"id":2,"nickname":"乙","sign_info":"[{\"fieldName\":\"身高\",\"value\":1.5},)"
      R"({\"fieldName\":\"姓名\",\"value\":\"乙\"},{\"fieldName\":\"姓名\",\"value\":\"丙\"}]"})")).ok());
  EXPECT_EQ(spool.rows(), 2u);
  EXPECT_EQ(spool.headers(),
            (std::vector<std::string>{"序号", "订单ID", "报名人", "报名时间", "姓名", "姓名#2", "身高"}));
  // The second row's answers come in another order than the columns: each lands by its label and
  // occurrence, "乙" in the first "姓名" and "丙" in the second.
  EXPECT_EQ(rowsOf(spool), (std::vector<std::vector<std::string>>{
                               {"-", "1", "-", "-", "甲", "-", "-"},
                               {"-", "2", "乙", "-", "乙", "丙", "1.5"},
                           }));
  EXPECT_EQ(spool.widths()[4], 2u);  // one wide character
}

// The long id must come back digit for digit, and the missing fixed cells as "null" rather than as
// lacking.
TEST(SheetSpool, KeepsEachValueAsJsonLaidOutAtItsDepth) {
  testing::TempDir dir;
  SheetSpool spool({}, SpoolCell::Json);
  ASSERT_TRUE(spool.open(dir.path().string()).ok());
  ASSERT_TRUE(spool.add(signup(
      R"({"id":202605271234567891,"sign_info":"[{\"fieldName\":\"爱好\",\"value\":[\"牡丹\",1]}]"})")).ok());
  // The elements stand six spaces in, two from the array's own indent and four from the depth of
  // the row; the closing bracket has just the four.
  EXPECT_EQ(rowsOf(spool), (std::vector<std::vector<std::string>>{
                               {"null", "202605271234567891", "null", "null",
                                "[\n      \"牡丹\",\n      1\n    ]"},
                           }));
}

TEST(SheetSpool, LeavesNoFileBehind) {
  testing::TempDir dir;
  {
    // The inner scope ends the spool's life, and with it the file, before the directory is
    // checked. The directory object is declared outside so that it outlives the spool.
    SheetSpool spool({}, SpoolCell::Text);
    ASSERT_TRUE(spool.open(dir.path().string()).ok());
    ASSERT_TRUE(spool.add(Signup{}).ok());
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace brivon::cmd
