/*
 * Sorts the sign-up sheet's shown texts into typed workbook cells, and derives the sheet name and
 * column widths from text. The column picks which parser workbookCell tries, and a parser returns
 * nullopt for text it cannot take exactly, so that text stays a Text cell, character for
 * character. The sheet name is built in two passes over UTF-8 sequences, first dropping
 * characters, then cutting to length.
 */
#include "cmd/signup/workbook_cells.h"

#include <algorithm>
#include <optional>

#include "base/text.h"

namespace brivon::cmd {
namespace {

// Digits a spreadsheet keeps exactly (a double's 15 significant digits).
constexpr std::size_t kExactDigits = 15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number cell would show "007" as 7, so a leading zero is refused, while "0" alone passes.
std::optional<double> exactWholeNumber(const std::string& text) {
  if (text.empty() || text.size() > kExactDigits) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), isDigit)) return std::nullopt;
  if (text.size() > 1 && text[0] == '0') return std::nullopt;
  double value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

// The number of the digits text[at, at + count).
std::optional<int> digitsAt(const std::string& text, std::size_t at, std::size_t count) {
  // Does no bounds check: the caller must ensure that at + count lies within text, as dateTime
  // does by testing the size first.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!isDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// "YYYY-MM-DD HH:MM:SS". Years from 1901: before March 1900 spreadsheet
// programs disagree on the day a date cell stands for.
std::optional<CellDateTime> dateTime(const std::string& text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
      text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2),
             hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2),
             second = digitsAt(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The month tests must precede daysInMonth, which indexes its table with month - 1; a month of
  // 13 stops the || chain before that. 2023-02-29 fails (29 > 28), 2000-02-29 passes.
  if (*year < 1901 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) ||
      *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  return CellDateTime{*year, *month, *day, *hour, *minute, *second};
}

// The length in bytes of the UTF-8 sequence that starts with `lead` (1 for
// a stray byte, which is then taken on its own).
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool forbiddenInSheetName(std::string_view ch) {
  if (ch.size() != 1) return false;
  // Where plain char is signed, a stray byte from 0x80 up would be negative and pass for a control
  // character.
  const unsigned char c = static_cast<unsigned char>(ch[0]);
  return c < 0x20 || c == 0x7F || std::string_view("[]:*?/\\").find(ch[0]) != std::string_view::npos;
}

std::string_view trimmed(std::string_view s) {
  const auto edge = [](char c) { return c == ' ' || c == '\''; };
  while (!s.empty() && edge(s.front())) s.remove_prefix(1);
  while (!s.empty() && edge(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

WorkbookCell workbookCell(std::size_t column, const std::string& text) {
  if (text.empty()) return {};
  if (column == kIndexColumn || column == kOrderIDColumn) {
    if (auto n = exactWholeNumber(text)) return {WorkbookCell::Kind::Number, "", *n, {}};
  } else if (column == kTimeColumn) {
    if (auto t = dateTime(text)) return {WorkbookCell::Kind::DateTime, "", 0, *t};
  }
  return {WorkbookCell::Kind::Text, text, 0, {}};
}

std::string workbookSheetName(std::string_view activityName) {
  constexpr std::size_t kMaxUnits = 31;
  std::string kept;
  for (std::size_t i = 0; i < activityName.size();) {
    // The min keeps a sequence cut short at the end of the name within it: a last lone 0xE6 asks
    // for 3 bytes and gets 1.
    const std::size_t n =
        std::min(sequenceLength(static_cast<unsigned char>(activityName[i])), activityName.size() - i);
    const std::string_view ch = activityName.substr(i, n);
    if (!forbiddenInSheetName(ch)) kept += ch;
    i += n;
  }
  const std::string_view body = trimmed(kept);
  std::string name;
  std::size_t units = 0;
  for (std::size_t i = 0; i < body.size();) {
    const std::size_t n =
        std::min(sequenceLength(static_cast<unsigned char>(body[i])), body.size() - i);
    // Four-byte sequences take a surrogate pair in UTF-16. With 30 units used, such a character
    // would make 32, so the name ends at 30.
    const std::size_t chUnits = n == 4 ? 2 : 1;
    if (units + chUnits > kMaxUnits) break;
    units += chUnits;
    name += body.substr(i, n);
    i += n;
  }
  // The cut can leave a space or apostrophe at the new end.
  name = std::string(trimmed(name));
  return name.empty() ? "报名记录" : name;
}

std::size_t cellTextWidth(std::string_view text) {
  std::size_t widest = 0;
  while (true) {
    const std::size_t end = text.find('\n');
    // At the last line end is npos, so substr takes all that remains.
    widest = std::max(widest, text::displayWidth(text.substr(0, end)));
    if (end == std::string_view::npos) return widest;
    text.remove_prefix(end + 1);
  }
}

double fittedColumnWidth(std::size_t widestText) {
  // 10 gives 12; 253 and above give 255.
  return static_cast<double>(std::min<std::size_t>(widestText + 2, 255));
}

}  // namespace brivon::cmd
