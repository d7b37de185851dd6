// Comma-separated values as spreadsheet programs read them (RFC 4180), for
// the sign-up export. Cells that a spreadsheet would run as a formula are
// defused, because sign-up answers are typed by anyone who signs up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brivon::csv {

// One cell as written. A text beginning with "=", "+", "-", "@", a tab or a
// carriage return gets a leading "'" so that no spreadsheet evaluates it;
// then, when the text holds a comma, a double quote, CR or LF, it is
// enclosed in double quotes with every inner quote doubled.
//   cell("a,b") == "\"a,b\"", cell("=1+1") == "'=1+1", cell("-5") == "'-5"
std::string cell(std::string_view text);

// cell(text) appended to `out`.
void appendCell(std::string& out, std::string_view text);

// One record: the cells joined by commas, ended by CRLF.
std::string row(const std::vector<std::string>& cells);

}  // namespace brivon::csv
