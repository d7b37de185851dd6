// The export sheet kept on disk while its pages arrive: each row is written
// to a private temporary file as its page is taken, the columns growing with
// the answer labels met, so memory holds one row and the column list however
// many sign-ups there are. Once the last page is in, the headers are known
// and the rows are read back one at a time, in order, by the writer of the
// export's format.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "cmd/signup/signup_sheet.h"

namespace brivon::cmd {

// What is kept of a cell: the text by the sign-up text rules (CSV,
// workbook), or the value as the service sent it as indented JSON text
// (the JSON export).
enum class SpoolCell { Text, Json };

class SheetSpool {
 public:
  // Columns: 序号, 订单ID, 报名人, 报名时间, then `formFields` in order,
  // then each answer label met that they lack (as buildSheet lays them out).
  SheetSpool(const std::vector<std::string>& formFields, SpoolCell kept);
  ~SheetSpool();
  SheetSpool(const SheetSpool&) = delete;
  SheetSpool& operator=(const SheetSpool&) = delete;

  // Creates the private file in `dir`. Fails with the system's message.
  Status open(const std::string& dir);

  // Appends one row. Fails with the system's message.
  Status add(const Signup& s);

  std::size_t rows() const { return rows_; }

  // Distinct headers, as buildSheet writes them.
  std::vector<std::string> headers() const;

  // The widest text (cellTextWidth) of each column's cells so far, headers
  // not included; only with SpoolCell::Text.
  const std::vector<std::size_t>& widths() const { return widths_; }

  // Every row in order: one entry per header, a cell the row lacks as an
  // empty view with `present` false. Fails with the system's message or
  // the first failure of `each`.
  using Row = std::vector<std::pair<bool, std::string_view>>;
  Status replay(const std::function<Status(const Row& row)>& each);

 private:
  using AnswerKey = std::pair<std::string, int>;  // a label and its occurrence
  std::size_t columnOf(const AnswerKey& key);
  void put(std::size_t column, std::string_view payload);
  void putCell(std::size_t column, const SignupCell& cell);

  SpoolCell kept_;
  std::vector<AnswerKey> columns_;  // the answer columns, after the fixed four
  std::map<AnswerKey, std::size_t> columnIndex_;
  std::vector<std::size_t> widths_;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::size_t rows_ = 0;
  std::string record_;  // the row being put together
  std::string scratch_;
};

}  // namespace brivon::cmd
