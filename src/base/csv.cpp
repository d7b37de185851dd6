/*
 * Writes CSV records: row passes each text through cell, which guards it against formulas before
 * deciding on quotes.
 */
#include "base/csv.h"

namespace brivon::csv {
namespace {

bool startsFormula(std::string_view text) {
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
  std::string safe;
  // The guard goes in first so that it lands inside any quotes; the quoting test below then looks
  // at the guarded text.
  if (startsFormula(text)) safe += '\'';
  safe += text;
  if (safe.find_first_of(",\"\r\n") == std::string::npos) return safe;
  std::string quoted = "\"";
  for (const char c : safe) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string row(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    out += cell(cells[i]);
  }
  out += "\r\n";
  return out;
}

}  // namespace brivon::csv
