/*
 * Compares cell with a table of exact outputs, and row with whole records, so that separators,
 * line ending and cell rules are seen together.
 */
#include "base/csv.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brivon::csv {
namespace {

struct CellCase {
  std::string text;
  std::string expected;
};

// Only the first byte makes a formula: "a=b" and " =1" stay as they are, and "'=1" gets no second
// apostrophe.
TEST(CsvCell, QuotesOnlyWhatNeedsQuotingAndDefusesFormulas) {
  const CellCase cases[] = {
      {"", ""},
      {"张三", "张三"},
      {"a b", "a b"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"line1\nline2", "\"line1\nline2\""},
      {"a\r\nb", "\"a\r\nb\""},
      {"=1+1", "'=1+1"},
      {"+86 138", "'+86 138"},
      {"-5", "'-5"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
      {"a=b", "a=b"},
      {" =1", " =1"},
      {"'=1", "'=1"},
  };
  for (const auto& c : cases) EXPECT_EQ(cell(c.text), c.expected) << c.text;
}

TEST(CsvRow, JoinsCellsAndEndsWithCrLf) {
  EXPECT_EQ(row({"序号", "a,b", "", "-1"}), "序号,\"a,b\",,'-1\r\n");
  // No cells and one empty cell give the same bytes.
  EXPECT_EQ(row({}), "\r\n");
  EXPECT_EQ(row({""}), "\r\n");
}

}  // namespace
}  // namespace brivon::csv
