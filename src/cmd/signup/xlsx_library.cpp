#include "cmd/signup/xlsx_library.h"

#include "platform/platform.h"

namespace brivon::cmd {
namespace {

// Every entry of XlsxLibrary with the function it stands for: the one list
// that both ways of filling the table go through.
#define BRIVON_XLSX_ENTRIES(X)                      \
  X(workbookNewOpt, workbook_new_opt)               \
  X(workbookAddWorksheet, workbook_add_worksheet)   \
  X(workbookAddFormat, workbook_add_format)         \
  X(workbookClose, workbook_close)                  \
  X(formatSetBold, format_set_bold)                 \
  X(formatSetNumFormat, format_set_num_format)      \
  X(worksheetWriteString, worksheet_write_string)   \
  X(worksheetWriteNumber, worksheet_write_number)   \
  X(worksheetWriteDatetime, worksheet_write_datetime) \
  X(worksheetFreezePanes, worksheet_freeze_panes)   \
  X(worksheetAutofilter, worksheet_autofilter)      \
  X(worksheetSetColumn, worksheet_set_column)       \
  X(strerror, lxw_strerror)

#ifdef BRIVON_LINK_XLSXWRITER

Result<XlsxLibrary> setUp() {
  XlsxLibrary lib;
#define BRIVON_LINK(slot, fn) lib.slot = &fn;
  BRIVON_XLSX_ENTRIES(BRIVON_LINK)
#undef BRIVON_LINK
  return lib;
}

#else

// The shared library's name, given by the build (the one it compiled
// against).
constexpr const char* kLibraryName = BRIVON_XLSXWRITER_LIBRARY;

Result<XlsxLibrary> setUp() {
  constexpr const char* kFailed = "无法加载 libxlsxwriter: ";
  Result<platform::Library> library = platform::openLibrary(kLibraryName);
  if (!library.ok()) return wrap(kFailed, library.error());
  XlsxLibrary lib;
#define BRIVON_TAKE(slot, fn) platform::takeFunction<decltype(&fn)>(*library, #fn, lib.slot),
  const Status taken[] = {BRIVON_XLSX_ENTRIES(BRIVON_TAKE)};
#undef BRIVON_TAKE
  for (const Status& s : taken) {
    if (!s.ok()) return wrap(kFailed, s.error());
  }
  return lib;
}

#endif

}  // namespace

Result<const XlsxLibrary*> xlsxLibrary() {
  // A function-local static: initialised once, other threads wait for it.
  static const Result<XlsxLibrary> table = setUp();
  if (!table.ok()) return table.error();
  return &table.value();
}

#undef BRIVON_XLSX_ENTRIES

}  // namespace brivon::cmd
