// A page of sign-up records read for the export: the cells of each record in
// the one form the export writes (text or JSON), decoded once from the
// page's text into one buffer per page.
//
// The cells are those of readSignup (sign_text.h): 序号, 订单ID, 报名人 and
// 报名时间, then each labelled answer of sign_info. The page is read
// straight from its text where the quick reader (json/quick_reader.h) is
// sure of it, without a document per record nor a second parse of
// sign_info; a record it is not sure of is read the document way on its
// own, and a page it is not sure of is decoded whole the document way. So
// the cells never depend on which way was taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "json/json.h"
#include "model/activity_records.h"
#include "model/field.h"
#include "model/sign_list_page.h"
#include "model/sign_text.h"

namespace brivon::model {

// What a cell holds: the text by the sign-up text rules (CSV, workbook), or
// the value as the service sent it, as JSON text laid out for its place two
// levels deep in the export's indented array of objects.
enum class SignCellForm { Text, Json };

// The JSON form of a value as sent: json::writeIndented's text, every line
// after the first indented by four more spaces.
void appendCellJson(std::string& out, const json::Document& value);

class SignRows {
 public:
  struct Cell {
    std::string_view label;    // empty for the four fixed cells
    std::string_view payload;  // in the rows' form; with Text, empty when the text is
  };

  SignRows() = default;
  explicit SignRows(SignCellForm form) : form_(form) {}

  SignCellForm form() const { return form_; }
  std::size_t size() const { return rowEnds_.size(); }
  // Row `r`'s cells: the four fixed ones, then its labelled answers in order.
  std::size_t cellCount(std::size_t r) const { return rowEnds_[r] - rowStart(r); }
  Cell cell(std::size_t r, std::size_t k) const {
    const Span& s = cells_[rowStart(r) + k];
    return {std::string_view(bytes_).substr(s.labelAt, s.labelSize),
            std::string_view(bytes_).substr(s.at, s.size)};
  }

  // Appends a row read the document way.
  void add(const Signup& s);

  // Building a row piece by piece (the quick way).
  struct Span {
    std::size_t labelAt = 0, labelSize = 0, at = 0, size = 0;
  };
  std::string& bytes() { return bytes_; }
  std::vector<Span>& cells() { return cells_; }
  void endRow() { rowEnds_.push_back(cells_.size()); }

 private:
  std::size_t rowStart(std::size_t r) const { return r == 0 ? 0 : rowEnds_[r - 1]; }

  SignCellForm form_ = SignCellForm::Text;
  std::string bytes_;
  std::vector<Span> cells_;
  std::vector<std::size_t> rowEnds_;
};

// A page of /activity/getSignListMore as the export reads it.
struct SignRowsPage {
  std::vector<SignListDetail> FieldList;  // the form
  // All sign-ups of the activity as the page says: 0 when absent, null or
  // not an integer literal that fits (the export then reads page 1 only).
  std::int64_t total = 0;
  bool totalReadable = true;  // false where a total was sent that is no such integer
  std::size_t records = 0;     // elements of the page's list
  std::size_t unreadable = 0;  // of them, those that are no record
  SignRows rows;
};

// Reads one page's data. Fails, with the record decoder's message, where
// the data does not decode as a SignListPage (a total of any kind aside).
Result<SignRowsPage> readSignRowsPage(std::string_view data, SignCellForm form);

// decodeInto(data, out) with the total held loosely: where the total is no
// integer literal that fits, out.PageInfo.Total is 0 and the page does not
// fail for it.
Status decodeSignListPageOfAll(std::string_view data, SignListPage& out);

namespace detail {
// The quick way alone: false when it is not sure of the page, leaving
// `out` in no particular state. For the tests that hold it to the
// document way.
bool readSignRowsQuickly(std::string_view data, SignRowsPage& out);
// The document way alone.
Result<SignRowsPage> readSignRowsByDocument(std::string_view data, SignCellForm form);
}  // namespace detail

}  // namespace brivon::model
