// The sign-up sheet as a spreadsheet workbook (`signups --format xlsx`):
// one sheet named after the activity, typed cells (workbook_cells.h), the
// header row bold and frozen, a filter over the table and columns as wide
// as their texts.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "base/error.h"
#include "cmd/signup/sheet_spool.h"

namespace brivon::cmd {

// Writes the rows of `spool` (kept as text) as a workbook to `path`, whole
// or not at all and under the rules of ExportFile (the refusals, 0600 for a
// new file, an existing one's mode kept). libxlsxwriter writes it row by
// row (its constant-memory mode, scratch files in the user's temporary
// folder) into a file of its own beside `path`, which then takes the name;
// the made file is removed whatever happens. Fails with the refusals of
// checkExportTarget(), "无法加载 libxlsxwriter: %s" or "写入文件失败: %w".
Status writeSignupWorkbook(const std::string& path, SheetSpool& spool,
                           std::string_view activityName);

// The same workbook made in the temporary folder and copied to `out`.
Status writeSignupWorkbookTo(std::ostream& out, SheetSpool& spool, std::string_view activityName);

}  // namespace brivon::cmd
