// The typing rules of the workbook's cells, the sheet's name and the
// columns' widths.
#include "cmd/signup/workbook_cells.h"

#include <gtest/gtest.h>

namespace brivon::cmd {
namespace {

using Kind = WorkbookCell::Kind;

// These builders fill all four members because operator== on WorkbookCell compares each of them. A
// number cell therefore matches only if its text is empty and its time is all zeros.
WorkbookCell text(const std::string& t) { return {Kind::Text, t, 0, {}}; }
WorkbookCell number(double n) { return {Kind::Number, "", n, {}}; }
WorkbookCell dateTime(CellDateTime t) { return {Kind::DateTime, "", 0, t}; }

// The same text can be typed differently by column, so each row pairs a column with a text.
// "45480" is a whole number without a sign, yet in column 2 it is expected as text.
TEST(WorkbookCell, TypesEachColumnByItsRule) {
  struct Case {
    std::size_t column;
    std::string text;
    WorkbookCell expected;
  };
  // The rows sit at the edges of the rules. Fifteen digits stay below 2^53 (9007199254740992), so
  // the double is exact, while the sixteen-digit row must stay text. 2024 has a 29 February; 2026
  // has none, nor has 2100, which divides by 100 but not by 400. An empty text expects {}, the
  // default cell of kind Empty.
  const Case cases[] = {
      {kIndexColumn, "1", number(1)},
      {kIndexColumn, "0", number(0)},
      {kIndexColumn, "", {}},
      {kIndexColumn, "-1", text("-1")},
      {kIndexColumn, "1.5", text("1.5")},
      {kIndexColumn, "abc", text("abc")},
      {kOrderIDColumn, "123456789012345", number(123456789012345.0)},
      {kOrderIDColumn, "1234567890123456", text("1234567890123456")},
      {kOrderIDColumn, "110101199003071234", text("110101199003071234")},
      {kOrderIDColumn, "01062345678", text("01062345678")},
      {kOrderIDColumn, " 12", text(" 12")},
      {kOrderIDColumn, "1e5", text("1e5")},
      {kOrderIDColumn, "+5", text("+5")},
      {2, "45480", text("45480")},  // 报名人
      {kTimeColumn, "2026-05-27 10:00:00", dateTime({2026, 5, 27, 10, 0, 0})},
      {kTimeColumn, "2024-02-29 23:59:59", dateTime({2024, 2, 29, 23, 59, 59})},
      {kTimeColumn, "1901-01-01 00:00:00", dateTime({1901, 1, 1, 0, 0, 0})},
      {kTimeColumn, "2026-02-29 10:00:00", text("2026-02-29 10:00:00")},
      {kTimeColumn, "2100-02-29 10:00:00", text("2100-02-29 10:00:00")},
      {kTimeColumn, "2026-04-31 10:00:00", text("2026-04-31 10:00:00")},
      {kTimeColumn, "2026-13-01 10:00:00", text("2026-13-01 10:00:00")},
      {kTimeColumn, "2026-05-27 24:00:00", text("2026-05-27 24:00:00")},
      {kTimeColumn, "2026-05-27 10:60:00", text("2026-05-27 10:60:00")},
      {kTimeColumn, "2026-05-27 10:00:60", text("2026-05-27 10:00:60")},
      {kTimeColumn, "1900-01-01 00:00:00", text("1900-01-01 00:00:00")},
      {kTimeColumn, "2026-05-27T10:00:00", text("2026-05-27T10:00:00")},
      {kTimeColumn, "2026-05-27", text("2026-05-27")},
      {kTimeColumn, "2026-05-27 10:00:00.5", text("2026-05-27 10:00:00.5")},
      {kTimeColumn, "2026-0a-27 10:00:00", text("2026-0a-27 10:00:00")},
      {kTimeColumn, "1716775200", text("1716775200")},
      {4, "2026-05-27 10:00:00", text("2026-05-27 10:00:00")},
      {4, "110101199003071234", text("110101199003071234")},
      {5, "01062345678", text("01062345678")},
      {5, "13800138000", text("13800138000")},
      {6, "=1+1", text("=1+1")},
      {6, "第一行\n第二行", text("第一行\n第二行")},
      {6, "", {}},
  };
  for (const Case& c : cases) {
    const WorkbookCell got = workbookCell(c.column, c.text);
    // The column and the text go into the message because some texts, such as
    // "110101199003071234", appear under more than one column.
    EXPECT_EQ(got, c.expected) << "column " << c.column << ": " << c.text;
  }
}

TEST(WorkbookSheetName, KeepsWithinTheSpreadsheetRules) {
  struct Case {
    std::string activity;
    std::string expected;
  };
  // The order of the steps shows in the rows. "a/" and 30 b's are 32 characters, but the slash is
  // dropped before the cut, so the remaining 31 all stay. With 30 a's the emoji would end at unit
  // 32 and is left out whole; with 29 it ends at 31 and fits.
  const Case cases[] = {
      {"周末聚餐", "周末聚餐"},
      {"a[b]c:d*e?f/g\\h", "abcdefgh"},
      {"第一行\n第二行\t!", "第一行第二行!"},
      {"  'quoted'  ", "quoted"},
      {"'", "报名记录"},
      {"[]:*?/\\", "报名记录"},
      {"", "报名记录"},
      {"   ", "报名记录"},
      {std::string(31, 'a'), std::string(31, 'a')},
      {std::string(32, 'a'), std::string(31, 'a')},
      // 31 CJK characters of 3 bytes each.
      {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二",
       "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"},
      // A character outside the basic plane counts 2 and is not split.
      {std::string(30, 'a') + "😀", std::string(30, 'a')},
      {std::string(29, 'a') + "😀b", std::string(29, 'a') + "😀"},
      // The cut may leave a space or an apostrophe at the end.
      {std::string(30, 'a') + " b", std::string(30, 'a')},
      {"a/" + std::string(30, 'b'), "a" + std::string(30, 'b')},
  };
  for (const Case& c : cases) EXPECT_EQ(workbookSheetName(c.activity), c.expected) << c.activity;
}

TEST(WorkbookColumns, FitTheWidestLineWithWideCharactersCountingTwo) {
  struct Case {
    std::string text;
    std::size_t width;
  };
  // Lines are measured separately and the widest counts: "第一行" is 6 and "第二行更长" is 10, so the
  // answer is 10, not 16. Mixed text adds up, as in 2 * 2 + 3 = 7.
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"张三", 4},
      {"张三abc", 7},
      {"第一行\n第二行更长", 10},
      {"ab\n", 2},
      {"１２", 4},  // full-width digits
  };
  for (const Case& c : cases) EXPECT_EQ(cellTextWidth(c.text), c.width) << c.text;
  EXPECT_EQ(fittedColumnWidth(0), 2.0);
  EXPECT_EQ(fittedColumnWidth(18), 20.0);
  // 253 + 2 reaches the limit of 255 exactly; the next check goes far past it and must be held
  // there.
  EXPECT_EQ(fittedColumnWidth(253), 255.0);
  EXPECT_EQ(fittedColumnWidth(100000), 255.0);
}

}  // namespace
}  // namespace brivon::cmd
