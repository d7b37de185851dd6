/*
 * Stores sheet rows in a temporary file as binary records and reads them back once the full set of
 * columns is known. A record is a 4-byte size, then for each cell a column number, a byte length
 * and the payload; add() builds it in record_. columnOf() hands out column numbers as new labels
 * turn up, and a number never changes afterwards, so early records stay valid while later rows
 * widen the sheet. open() has to succeed before add() or replay(), and replay() belongs after the
 * last add(), because it rewinds the file.
 */
#include "cmd/signup/sheet_spool.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <set>

#include "cmd/signup/workbook_cells.h"
#include "json/json.h"
#include "platform/platform.h"

namespace brivon::cmd {
namespace {

constexpr std::size_t kFixedColumns = 4;

// Host byte order is enough, since the object that writes the file also reads it back.
void putNumber(std::string& out, std::uint32_t n) {
  char bytes[4];
  std::memcpy(bytes, &n, 4);
  out.append(bytes, 4);
}

// With fewer than four bytes left the view is emptied, so a loop that runs on its size still ends.
std::uint32_t takeNumber(std::string_view& in) {
  std::uint32_t n = 0;
  if (in.size() < 4) {
    in = {};
    return 0;
  }
  std::memcpy(&n, in.data(), 4);
  in.remove_prefix(4);
  return n;
}

Error systemFailure(const std::string& what, const std::string& path) {
  return Error{what + " " + path + ": " + std::strerror(errno)};
}

// Later occurrences of a taken header become "name#2", "name#3", ...
std::string distinctHeader(const std::string& name, std::set<std::string>& taken) {
  std::string header = name;
  // Each candidate is tested against the taken names too: with "a" and "a#2" taken, another "a"
  // becomes "a#3".
  for (int n = 2; taken.count(header) > 0; ++n) header = name + "#" + std::to_string(n);
  taken.insert(header);
  return header;
}

}  // namespace

SheetSpool::SheetSpool(const std::vector<std::string>& formFields, SpoolCell kept, bool measured)
    : kept_(kept), measured_(measured), widths_(kFixedColumns, 0) {
  std::map<std::string, int> inForm;
  // A repeated form field gets a column per repeat: if the form starts with the same name twice,
  // the keys (name, 1) and (name, 2) take columns 4 and 5.
  for (const auto& name : formFields) columnOf({name, ++inForm[name]});
}

SheetSpool::~SheetSpool() {
  if (file_ != nullptr) {
    // Closed before removal, because Windows may refuse to delete a file that is still open.
    std::fclose(file_);
    (void)platform::removeFile(path_);
  }
}

Status SheetSpool::open(const std::string& dir) {
  auto made = platform::createUniqueFile(dir, "brivon-export", ".rows", 0600);
  if (!made.ok()) return made.error();
  file_ = made->file;
  path_ = made->path;
  return Status::Ok();
}

std::size_t SheetSpool::columnOf(const AnswerKey& key) {
  // emplace() leaves a known key alone, so the size serves as index only for a new one; columns_
  // and widths_ then grow together.
  auto [it, added] = columnIndex_.emplace(key, columns_.size());
  if (added) {
    columns_.push_back(key);
    widths_.push_back(0);
  }
  return kFixedColumns + it->second;
}

void SheetSpool::put(std::size_t column, std::string_view payload) {
  putNumber(record_, static_cast<std::uint32_t>(column));
  putNumber(record_, static_cast<std::uint32_t>(payload.size()));
  record_.append(payload);
}

void SheetSpool::putCell(std::size_t column, std::string_view payload) {
  if (kept_ == SpoolCell::Text) {
    // An empty text is not stored, so replay() reports that cell as not present.
    if (payload.empty()) return;
    if (measured_) widths_[column] = std::max(widths_[column], cellTextWidth(payload));
  }
  put(column, payload);
}

std::size_t SheetSpool::answerColumn(std::size_t position, std::string_view label,
                                     int occurrence) {
  if (position < lastLayout_.size()) {
    const Placed& placed = lastLayout_[position];
    // A match skips building a key and searching the map; on a mismatch the slot is overwritten
    // with the new label's column.
    if (placed.occurrence == occurrence && placed.label == label) return placed.column;
  } else {
    lastLayout_.resize(position + 1);
  }
  Placed& placed = lastLayout_[position];
  placed.label.assign(label);
  placed.occurrence = occurrence;
  placed.column = columnOf({placed.label, occurrence});
  return placed.column;
}

Status SheetSpool::add(const model::SignRows& rows, std::size_t r) {
  record_.assign(4, '\0');  // the record's length, filled in below
  const std::size_t cells = rows.cellCount(r);
  for (std::size_t k = 0; k < cells && k < kFixedColumns; ++k) putCell(k, rows.cell(r, k).payload);
  // Each label's occurrence within the row: counted over the few answers
  // before it, or by a map where a row has many.
  constexpr std::size_t kFewAnswers = 32;
  std::map<std::string_view, int> seen;
  for (std::size_t k = kFixedColumns; k < cells; ++k) {
    const model::SignRows::Cell cell = rows.cell(r, k);
    int occurrence = 1;
    // At 32 answers the scan makes at most 496 comparisons. Labels a, b, a get occurrences 1, 1, 2
    // either way.
    if (cells - kFixedColumns <= kFewAnswers) {
      for (std::size_t j = kFixedColumns; j < k; ++j) {
        if (rows.cell(r, j).label == cell.label) ++occurrence;
      }
    } else {
      occurrence = ++seen[cell.label];
    }
    putCell(answerColumn(k - kFixedColumns, cell.label, occurrence), cell.payload);
  }
  // The size leaves out its own four bytes: a row holding just "ab" has 4 + 4 + 2 = 10, and takes
  // 14 in the file.
  const auto size = static_cast<std::uint32_t>(record_.size() - 4);
  std::memcpy(record_.data(), &size, 4);
  if (std::fwrite(record_.data(), 1, record_.size(), file_) != record_.size()) {
    return systemFailure("write", path_);
  }
  ++rows_;
  return Status::Ok();
}

Status SheetSpool::add(const Signup& s) {
  model::SignRows rows(kept_);
  rows.add(s);
  return add(rows, 0);
}

std::vector<std::string> SheetSpool::headers() const {
  std::vector<std::string> out;
  std::set<std::string> taken;
  for (const char* fixed : {"序号", "订单ID", "报名人", "报名时间"}) {
    out.push_back(distinctHeader(fixed, taken));
  }
  // The stored occurrence is not used here, because a label can also clash with a fixed header: a
  // first answer labelled 报名人 becomes "报名人#2".
  for (const auto& [label, occurrence] : columns_) out.push_back(distinctHeader(label, taken));
  return out;
}

Status SheetSpool::replay(const std::function<Status(const Row& row)>& each) {
  // C requires a flush or a seek between writing and reading the same stream.
  if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
    return systemFailure("read", path_);
  }
  Row row(kFixedColumns + columns_.size());
  std::string record;
  for (std::size_t n = 0; n < rows_; ++n) {
    char head[4];
    if (std::fread(head, 1, 4, file_) != 4) return systemFailure("read", path_);
    std::uint32_t size = 0;
    std::memcpy(&size, head, 4);
    record.resize(size);
    if (size > 0 && std::fread(record.data(), 1, size, file_) != size) {
      return systemFailure("read", path_);
    }
    // Clears the previous row's views, which point into record and are valid only until the next
    // record is read; `each` must copy what it keeps.
    for (auto& cell : row) cell = {false, {}};
    std::string_view in(record);
    while (in.size() >= 8) {
      const std::uint32_t column = takeNumber(in);
      const std::uint32_t length = takeNumber(in);
      // Checked before use, so a damaged record cannot lead to an index past the row or a view
      // past the record.
      if (length > in.size() || column >= row.size()) return Error{"read " + path_ + ": 数据不完整"};
      row[column] = {true, in.substr(0, length)};
      in.remove_prefix(length);
    }
    if (Status s = each(row); !s.ok()) return s;
  }
  return Status::Ok();
}

}  // namespace brivon::cmd
