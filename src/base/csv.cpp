/*
 * Joins cells into records: row calls cell, which wraps appendCell, and that settles the formula
 * guard and the quoting before it writes a byte.
 */
#include "base/csv.h"

namespace brivon::csv {
namespace {

bool startsFormula(std::string_view text) {
  // front() is undefined on an empty view.
  if (text.empty()) return false;
  switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string cell(std::string_view text) {
  std::string out;
  appendCell(out, text);
  return out;
}

void appendCell(std::string& out, std::string_view text) {
  const bool formula = startsFormula(text);
  bool quoted = false;
  for (const char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') {
      quoted = true;
      break;
    }
  }
  if (!quoted) {
    if (formula) out += '\'';
    out += text;
    return;
  }
  out += '"';
  // Goes inside the quotes, so it is still the first character once a reader strips them.
  if (formula) out += '\'';
  // Each pass copies through a quote and adds its twin; after a final quote, start equals the size
  // and the tail is empty.
  for (std::size_t start = 0;;) {
    const std::size_t quote = text.find('"', start);
    if (quote == std::string_view::npos) {
      out.append(text.substr(start));
      break;
    }
    out.append(text.substr(start, quote + 1 - start));
    out += '"';
    start = quote + 1;
  }
  out += '"';
}

std::string row(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    out += cell(cells[i]);
  }
  // An empty list still yields this line end.
  out += "\r\n";
  return out;
}

}  // namespace brivon::csv
