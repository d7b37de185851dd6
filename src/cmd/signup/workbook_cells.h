// How the sign-up sheet becomes a workbook's cells: which cells are
// numbers, which a date and time and which text; the name of the one
// sheet; and how wide a column must be for its texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brivon::cmd {

// A date and time as a spreadsheet keeps it: a day from 1901 to 9999 that
// exists (leap years counted) and a time from 00:00:00 to 23:59:59.
struct CellDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const CellDateTime&) const = default;
};

struct WorkbookCell {
  enum class Kind { Empty, Text, Number, DateTime };
  Kind kind = Kind::Empty;
  std::string text;     // Text: the cell's text, never evaluated
  double number = 0;    // Number
  CellDateTime time{};  // DateTime

  bool operator==(const WorkbookCell&) const = default;
};

// The fixed columns of the sign-up sheet that may hold something other
// than text (their places in buildSheet's headers).
inline constexpr std::size_t kIndexColumn = 0;    // 序号
inline constexpr std::size_t kOrderIDColumn = 1;  // 订单ID
inline constexpr std::size_t kTimeColumn = 3;     // 报名时间

// The workbook cell for the shown text `text` in column `column`. An empty
// text is an empty cell. In kIndexColumn and kOrderIDColumn a whole number
// without a sign or leading zero ("0", "45480") of at most 15 digits, which
// a spreadsheet keeps exactly, is a Number; in kTimeColumn
// "YYYY-MM-DD HH:MM:SS" naming a CellDateTime is a DateTime. Everything
// else is Text: longer numbers (an 18-digit ID), numbers with a leading
// zero, answers such as "=1+1", and every other column.
WorkbookCell workbookCell(std::size_t column, const std::string& text);

// The sheet's name from the activity's name, within the spreadsheet rules:
// the characters [ ] : * ? / \ and control characters dropped, spaces and
// apostrophes trimmed at both ends, then cut to the first 31 characters
// (counted in UTF-16 units, as spreadsheet programs count them; a character
// is never split) and trimmed again. "报名记录" when nothing is left.
std::string workbookSheetName(std::string_view activityName);

// The width a column needs for `text`: its widest line, East Asian wide
// and full-width characters counting 2.
std::size_t cellTextWidth(std::string_view text);

// The column width (in characters) that fits texts of up to `widestText`:
// two more for the margins and the header's filter button, at most 255
// (the largest a spreadsheet allows).
double fittedColumnWidth(std::size_t widestText);

}  // namespace brivon::cmd
