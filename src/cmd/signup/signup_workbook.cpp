/*
 * Writes spooled sign-up rows as an xlsx workbook through libxlsxwriter, either to a path or to a
 * stream. The library writes to a file by name, so both ways first create a file, have it filled,
 * and check that it begins as a workbook should. The path variant then commits its file, while the
 * stream variant copies the bytes out and removes its temporary one. Cell failures do not stop the
 * writing: the first is remembered and reported after the workbook has been closed.
 */
#include "cmd/signup/signup_workbook.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cmd/signup/export_file.h"
#include "cmd/signup/workbook_cells.h"
#include "cmd/signup/xlsx_library.h"
#include "platform/platform.h"

namespace brivon::cmd {
namespace {

// Writes the cells; the first failure of libxlsxwriter, if any.
class SheetWriter {
 public:
  // The formats belong to the workbook and are freed when it is closed, so no cell may be written
  // after that; firstError() can still be asked.
  SheetWriter(const XlsxLibrary& lib, lxw_workbook* workbook, lxw_worksheet* sheet)
      : lib_(lib), sheet_(sheet) {
    bold_ = lib.workbookAddFormat(workbook);
    lib.formatSetBold(bold_);
    // The format "0" shows a long number with all its digits, where the general format would
    // switch to an exponent.
    whole_ = lib.workbookAddFormat(workbook);
    lib.formatSetNumFormat(whole_, "0");
    time_ = lib.workbookAddFormat(workbook);
    lib.formatSetNumFormat(time_, "yyyy-mm-dd hh:mm:ss");
    // Text stays text also when a person edits the cell later.
    text_ = lib.workbookAddFormat(workbook);
    lib.formatSetNumFormat(text_, "@");
  }

  void header(lxw_col_t column, const std::string& name) {
    // Headers take row 0, so the data rows start at 1.
    note(lib_.worksheetWriteString(sheet_, 0, column, name.c_str(), bold_));
  }

  void cell(lxw_row_t row, lxw_col_t column, const WorkbookCell& c) {
    switch (c.kind) {
      case WorkbookCell::Kind::Empty:
        return;
      case WorkbookCell::Kind::Text:
        return note(lib_.worksheetWriteString(sheet_, row, column, c.text.c_str(), text_));
      case WorkbookCell::Kind::Number:
        return note(lib_.worksheetWriteNumber(sheet_, row, column, c.number, whole_));
      case WorkbookCell::Kind::DateTime: {
        lxw_datetime t{c.time.year, c.time.month, c.time.day,
                       c.time.hour, c.time.minute, static_cast<double>(c.time.second)};
        return note(lib_.worksheetWriteDatetime(sheet_, row, column, &t, time_));
      }
    }
  }

  // Keeps the first error and ignores those after it, which lets calls be wrapped without a check
  // at each one.
  void note(lxw_error e) {
    if (e != LXW_NO_ERROR && first_ == LXW_NO_ERROR) first_ = e;
  }

  lxw_error firstError() const { return first_; }

 private:
  const XlsxLibrary& lib_;
  lxw_worksheet* sheet_;
  lxw_format* bold_ = nullptr;
  lxw_format* whole_ = nullptr;
  lxw_format* time_ = nullptr;
  lxw_format* text_ = nullptr;
  lxw_error first_ = LXW_NO_ERROR;
};

// The workbook of the spooled rows written by libxlsxwriter to `file`.
Status writeWorkbook(const XlsxLibrary& lib, const std::string& file, SheetSpool& spool,
                     std::string_view activityName) {
  // The tmpdir option is a plain char*, so the path is held in a string whose buffer may be
  // pointed to.
  std::string scratch = platform::tempDir();
  lxw_workbook_options options{};
  // Keeps just the current row in memory and moves finished ones to a temporary file. Cells must
  // therefore be written row by row from the top; a finished row cannot be returned to.
  options.constant_memory = LXW_TRUE;
  options.tmpdir = scratch.data();
  lxw_workbook* workbook = lib.workbookNewOpt(file.c_str(), &options);
  if (workbook == nullptr) return Error{"写入文件失败: 无法创建工作簿"};
  const std::string name = workbookSheetName(activityName);
  lxw_worksheet* worksheet = lib.workbookAddWorksheet(workbook, name.c_str());
  if (worksheet == nullptr) {
    // Closing is also what frees the workbook, so it is needed on this path too.
    lib.workbookClose(workbook);
    return Error{"写入文件失败: 无法创建工作表 " + name};
  }
  SheetWriter writer(lib, workbook, worksheet);
  const std::vector<std::string> headers = spool.headers();
  const lxw_col_t columns = static_cast<lxw_col_t>(headers.size());
  // Column settings go before the rows, as the constant-memory mode asks;
  // the spool knows the widest text of each column already.
  if (columns > 0) {
    lib.worksheetFreezePanes(worksheet, 1, 0);
    // The range runs from the header in row 0 to row spool.rows(), the last data row: 3 rows of
    // data end at row 3. The guard above matters here, as columns - 1 would wrap to a huge column
    // for an empty sheet.
    writer.note(lib.worksheetAutofilter(worksheet, 0, 0, static_cast<lxw_row_t>(spool.rows()),
                                        columns - 1));
    for (lxw_col_t c = 0; c < columns; ++c) {
      const std::size_t widest = std::max(cellTextWidth(headers[c]), spool.widths()[c]);
      writer.note(lib.worksheetSetColumn(worksheet, c, c, fittedColumnWidth(widest), nullptr));
    }
  }
  for (lxw_col_t c = 0; c < columns; ++c) writer.header(c, headers[c]);
  lxw_row_t r = 0;
  std::string text;
  Status replayed = spool.replay([&](const SheetSpool::Row& row) {
    ++r;
    // Bounded by both counts, so a row shorter than the headers leaves the rest blank.
    for (lxw_col_t c = 0; c < columns && c < row.size(); ++c) {
      if (!row[c].first) continue;
      // One buffer serves all cells, which spares an allocation for most of them.
      text.assign(row[c].second);
      // The column goes along with the text because the kind of cell depends on both.
      writer.cell(r, c, workbookCell(c, text));
    }
    return Status::Ok();
  });
  // Closing writes out the file and frees the workbook, so it comes before the replay's failure is
  // looked at. After that the causes are reported in order: the replay, the first failed cell,
  // then the closing itself.
  const lxw_error closed = lib.workbookClose(workbook);
  if (!replayed.ok()) return wrap("写入文件失败: ", replayed.error());
  const lxw_error failed = writer.firstError() != LXW_NO_ERROR ? writer.firstError() : closed;
  if (failed != LXW_NO_ERROR) return Error{std::string("写入文件失败: ") + lib.strerror(failed)};
  return Status::Ok();
}

// Whether `file` starts as a zip archive does, as a workbook must (and not
// as an empty file the library left, say, having written somewhere else).
bool looksLikeWorkbook(std::FILE* file) {
  // A file shorter than four bytes fails the read count and is refused. The position is left after
  // the signature, so a caller that wants the content has to rewind.
  char head[4] = {};
  std::rewind(file);
  return std::fread(head, 1, 4, file) == 4 && std::string_view(head, 4) == "PK\x03\x04";
}

}  // namespace

Status writeSignupWorkbook(const std::string& path, SheetSpool& spool,
                           std::string_view activityName) {
  // The target is checked before the library is loaded or a file opened. Each failure from here on
  // returns before commit(), the last step.
  if (Status s = checkExportTarget(path); !s.ok()) return s;
  Result<const XlsxLibrary*> lib = xlsxLibrary();
  if (!lib.ok()) return lib.error();
  ExportFile file;
  if (Status s = file.open(path); !s.ok()) return s;
  if (Status s = writeWorkbook(**lib, file.path(), spool, activityName); !s.ok()) return s;
  // The library wrote through a handle of its own: this one reads afresh.
  std::fflush(file.file());
  if (!looksLikeWorkbook(file.file())) return Error{"写入文件失败: 工作簿未写出"};
  return file.commit();
}

Status writeSignupWorkbookTo(std::ostream& out, SheetSpool& spool, std::string_view activityName) {
  Result<const XlsxLibrary*> lib = xlsxLibrary();
  if (!lib.ok()) return lib.error();
  // Mode 0600 keeps the temporary file, which holds personal answers, to its owner.
  Result<platform::CreatedFile> made =
      platform::createUniqueFile(platform::tempDir(), "brivon-export", ".xlsx", 0600);
  if (!made.ok()) return wrap("写入文件失败: ", made.error());
  // Closes and removes the temporary file on every return from here on. Closing goes first, since
  // some platforms refuse to remove a file that is still open.
  struct Made {
    platform::CreatedFile file;
    ~Made() {
      std::fclose(file.file);
      (void)platform::removeFile(file.path);
    }
  } held{*made};
  if (Status s = writeWorkbook(**lib, held.file.path, spool, activityName); !s.ok()) return s;
  if (!looksLikeWorkbook(held.file.file)) return Error{"写入文件失败: 工作簿未写出"};
  // The signature check has read four bytes; without going back, the copy would start after them.
  std::rewind(held.file.file);
  char buffer[1 << 16];
  // Copies in pieces of 65536 bytes: a file of 100000 goes out as 65536 and then 34464, and the
  // next read gives 0 and ends the loop.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, held.file.file)) > 0;) {
    out.write(buffer, static_cast<std::streamsize>(n));
  }
  // fread gives 0 at the end of the file and on an error alike, so the error flag has to tell them
  // apart.
  if (std::ferror(held.file.file) != 0) return Error{"写入文件失败: read " + held.file.path};
  return Status::Ok();
}

}  // namespace brivon::cmd
