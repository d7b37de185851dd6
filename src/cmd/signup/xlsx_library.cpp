#include "cmd/signup/xlsx_library.h"

#include "platform/library_table.h"

namespace brivon::cmd {

// Every entry of XlsxLibrary with the function it stands for: the one list
// that both ways of filling the table go through (platform/library_table.h).
#define BRIVON_XLSX_ENTRIES(X)                        \
  X(workbookNewOpt, workbook_new_opt)                 \
  X(workbookAddWorksheet, workbook_add_worksheet)     \
  X(workbookAddFormat, workbook_add_format)           \
  X(workbookClose, workbook_close)                    \
  X(formatSetBold, format_set_bold)                   \
  X(formatSetNumFormat, format_set_num_format)        \
  X(worksheetWriteString, worksheet_write_string)     \
  X(worksheetWriteNumber, worksheet_write_number)     \
  X(worksheetWriteDatetime, worksheet_write_datetime) \
  X(worksheetFreezePanes, worksheet_freeze_panes)     \
  X(worksheetAutofilter, worksheet_autofilter)        \
  X(worksheetSetColumn, worksheet_set_column)         \
  X(strerror, lxw_strerror)

Result<const XlsxLibrary*> xlsxLibrary() {
  static const Result<XlsxLibrary> table =
#ifdef BRIVON_LINK_XLSXWRITER
      BRIVON_LINKED_TABLE(XlsxLibrary, BRIVON_XLSX_ENTRIES);
#else
      // The shared library's name, given by the build (the one it compiled
      // against).
      BRIVON_LOADED_TABLE(XlsxLibrary, BRIVON_XLSX_ENTRIES, "libxlsxwriter",
                          BRIVON_XLSXWRITER_LIBRARY);
#endif
  return platform::tableIn(table);
}

#undef BRIVON_XLSX_ENTRIES

}  // namespace brivon::cmd
