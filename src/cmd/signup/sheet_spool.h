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
#include "model/sign_rows.h"

namespace brivon::cmd {

// What is kept of a cell: the text by the sign-up text rules (CSV,
// workbook), or the value as the service sent it as indented JSON text
// (the JSON export).
using SpoolCell = model::SignCellForm;

class SheetSpool {
 public:
  // Columns: 序号, 订单ID, 报名人, 报名时间, then `formFields` in order,
  // then each answer label met that they lack (as buildSheet lays them out).
  // `measured`: the widths of the texts are kept (for the workbook).
  SheetSpool(const std::vector<std::string>& formFields, SpoolCell kept, bool measured = true);
  ~SheetSpool();
  SheetSpool(const SheetSpool&) = delete;
  SheetSpool& operator=(const SheetSpool&) = delete;

  // Creates the private file in `dir`. Fails with the system's message.
  Status open(const std::string& dir);

  // Appends row `r` of `rows` (read in the spool's form). Fails with the
  // system's message.
  Status add(const model::SignRows& rows, std::size_t r);
  // Appends one row read the document way.
  Status add(const Signup& s);

  std::size_t rows() const { return rows_; }

  // Distinct headers, as buildSheet writes them.
  std::vector<std::string> headers() const;

  // The widest text (cellTextWidth) of each column's cells so far, headers
  // not included; only with SpoolCell::Text and `measured`.
  const std::vector<std::size_t>& widths() const { return widths_; }

  // Every row in order: one entry per header, a cell the row lacks as an
  // empty view with `present` false. Fails with the system's message or
  // the first failure of `each`.
  using Row = std::vector<std::pair<bool, std::string_view>>;
  Status replay(const std::function<Status(const Row& row)>& each);

 private:
  using AnswerKey = std::pair<std::string, int>;  // a label and its occurrence
  std::size_t columnOf(const AnswerKey& key);
  std::size_t answerColumn(std::size_t position, std::string_view label, int occurrence);
  void put(std::size_t column, std::string_view payload);
  void putCell(std::size_t column, std::string_view payload);

  SpoolCell kept_;
  bool measured_;
  // The answer columns of the last row, by position: most rows have the
  // labels of the one before.
  struct Placed {
    std::string label;
    int occurrence = 0;
    std::size_t column = 0;
  };
  std::vector<Placed> lastLayout_;
  std::vector<AnswerKey> columns_;  // the answer columns, after the fixed four
  std::map<AnswerKey, std::size_t> columnIndex_;
  std::vector<std::size_t> widths_;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::size_t rows_ = 0;
  std::string record_;  // the row being put together
};

}  // namespace brivon::cmd
