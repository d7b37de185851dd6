// libxlsxwriter's functions, reached through one table. Off Windows brivon
// does not link libxlsxwriter (it brings libcrypto and minizip along): the
// table is filled from the shared library at the first workbook export,
// so every other command starts without mapping them. Where it is linked
// in (BRIVON_LINK_XLSXWRITER, the Windows build), the entries are its
// functions.
#pragma once

#include <xlsxwriter.h>

#include "base/error.h"

namespace brivon::cmd {

// Each entry is the libxlsxwriter function of its name: workbookNewOpt is
// workbook_new_opt, strerror is lxw_strerror.
struct XlsxLibrary {
  decltype(&workbook_new_opt) workbookNewOpt = nullptr;
  decltype(&workbook_add_worksheet) workbookAddWorksheet = nullptr;
  decltype(&workbook_add_format) workbookAddFormat = nullptr;
  decltype(&workbook_close) workbookClose = nullptr;
  decltype(&format_set_bold) formatSetBold = nullptr;
  decltype(&format_set_num_format) formatSetNumFormat = nullptr;
  decltype(&worksheet_write_string) worksheetWriteString = nullptr;
  decltype(&worksheet_write_number) worksheetWriteNumber = nullptr;
  decltype(&worksheet_write_datetime) worksheetWriteDatetime = nullptr;
  decltype(&worksheet_freeze_panes) worksheetFreezePanes = nullptr;
  decltype(&worksheet_autofilter) worksheetAutofilter = nullptr;
  decltype(&worksheet_set_column) worksheetSetColumn = nullptr;
  decltype(&lxw_strerror) strerror = nullptr;
};

// The process's table: set up by the first call (the shared library
// opened, or the linked-in functions); every later call returns the same
// table or the same failure, "无法加载 libxlsxwriter: <the loader's message>"
// when the library or one of its functions is missing.
Result<const XlsxLibrary*> xlsxLibrary();

}  // namespace brivon::cmd
