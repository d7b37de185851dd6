#include "cmd/signup/signup_workbook.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "cmd/signup/export_file.h"
#include "cmd/signup/workbook_cells.h"
#include "cmd/signup/xlsx_library.h"
#include "platform/platform.h"

namespace brivon::cmd {
namespace {

// Where `path` splits into its folder and its file name: after the last
// "/" or the system's own separator (which joinPath() puts between parts).
std::size_t nameStart(const std::string& path) {
  const char separator = platform::joinPath("a", "b")[1];
  const std::size_t at = path.find_last_of(std::string("/") + separator);
  return at == std::string::npos ? 0 : at + 1;
}

// Writes the cells; the first failure of libxlsxwriter, if any.
class SheetWriter {
 public:
  SheetWriter(const XlsxLibrary& lib, lxw_workbook* workbook, lxw_worksheet* sheet)
      : lib_(lib), sheet_(sheet) {
    bold_ = lib.workbookAddFormat(workbook);
    lib.formatSetBold(bold_);
    whole_ = lib.workbookAddFormat(workbook);
    lib.formatSetNumFormat(whole_, "0");
    time_ = lib.workbookAddFormat(workbook);
    lib.formatSetNumFormat(time_, "yyyy-mm-dd hh:mm:ss");
    // Text stays text also when a person edits the cell later.
    text_ = lib.workbookAddFormat(workbook);
    lib.formatSetNumFormat(text_, "@");
  }

  void header(lxw_col_t column, const std::string& name) {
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

// The workbook of `sheet` written by libxlsxwriter to `file`.
Status writeWorkbook(const XlsxLibrary& lib, const std::string& file, const SignupSheet& sheet,
                     std::string_view activityName) {
  std::string scratch = platform::tempDir();
  lxw_workbook_options options{};
  options.tmpdir = scratch.data();
  lxw_workbook* workbook = lib.workbookNewOpt(file.c_str(), &options);
  if (workbook == nullptr) return Error{"写入文件失败: 无法创建工作簿"};
  const std::string name = workbookSheetName(activityName);
  lxw_worksheet* worksheet = lib.workbookAddWorksheet(workbook, name.c_str());
  if (worksheet == nullptr) {
    lib.workbookClose(workbook);
    return Error{"写入文件失败: 无法创建工作表 " + name};
  }
  SheetWriter writer(lib, workbook, worksheet);
  const lxw_col_t columns = static_cast<lxw_col_t>(sheet.headers.size());
  std::vector<std::size_t> widths(columns, 0);
  for (lxw_col_t c = 0; c < columns; ++c) {
    writer.header(c, sheet.headers[c]);
    widths[c] = cellTextWidth(sheet.headers[c]);
  }
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    const auto& row = sheet.rows[r];
    for (lxw_col_t c = 0; c < columns && c < row.size(); ++c) {
      writer.cell(static_cast<lxw_row_t>(r + 1), c, workbookCell(c, row[c].text));
      widths[c] = std::max(widths[c], cellTextWidth(row[c].text));
    }
  }
  if (columns > 0) {
    lib.worksheetFreezePanes(worksheet, 1, 0);
    writer.note(lib.worksheetAutofilter(worksheet, 0, 0, static_cast<lxw_row_t>(sheet.rows.size()),
                                        columns - 1));
    for (lxw_col_t c = 0; c < columns; ++c) {
      writer.note(lib.worksheetSetColumn(worksheet, c, c, fittedColumnWidth(widths[c]), nullptr));
    }
  }
  const lxw_error closed = lib.workbookClose(workbook);
  const lxw_error failed = writer.firstError() != LXW_NO_ERROR ? writer.firstError() : closed;
  if (failed != LXW_NO_ERROR) return Error{std::string("写入文件失败: ") + lib.strerror(failed)};
  return Status::Ok();
}

}  // namespace

Status writeSignupWorkbook(const std::string& path, const SignupSheet& sheet,
                           std::string_view activityName) {
  if (Status s = checkExportTarget(path); !s.ok()) return s;
  Result<const XlsxLibrary*> lib = xlsxLibrary();
  if (!lib.ok()) return lib.error();
  const std::size_t start = nameStart(path);
  Result<platform::CreatedFile> made =
      platform::createUniqueFile(path.substr(0, start), path.substr(start) + ".tmp", "", 0600);
  if (!made.ok()) return wrap("写入文件失败: ", made.error());
  std::fclose(made->file);
  const std::string file = made->path;
  Status written = writeWorkbook(**lib, file, sheet, activityName);
  Result<std::string> bytes = std::string();
  if (written.ok()) bytes = platform::readFile(file, std::numeric_limits<std::size_t>::max());
  (void)platform::removeFile(file);
  if (!written.ok()) return written;
  if (!bytes.ok()) return wrap("写入文件失败: ", bytes.error());
  // A workbook is a zip archive; anything else (say, the library wrote
  // somewhere else) must not take the name.
  if (!bytes->starts_with("PK\x03\x04")) return Error{"写入文件失败: 工作簿未写出"};
  return writeExportFile(path, *bytes);
}

}  // namespace brivon::cmd
