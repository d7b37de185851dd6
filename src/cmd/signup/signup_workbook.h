// The sign-up sheet as a spreadsheet workbook (`signups --format xlsx`):
// one sheet named after the activity, typed cells (workbook_cells.h), the
// header row bold and frozen, a filter over the table and columns as wide
// as their texts.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "cmd/signup/signup_sheet.h"

namespace brivon::cmd {

// Writes `sheet` as a workbook to `path`, whole or not at all and under the
// rules of writeExportFile() (the refusals, 0600 for a new file, an
// existing one's mode kept). The workbook is made in a file of its own
// beside `path` ("<name>.tmp-<pid>-<random>", which a later save clears
// should brivon die meanwhile), libxlsxwriter's own scratch files go to the
// user's temporary folder, and the finished bytes then take the name; the
// made file is removed whatever happens. Fails with the refusals of
// checkExportTarget(), "无法加载 libxlsxwriter: %s" or "写入文件失败: %w".
Status writeSignupWorkbook(const std::string& path, const SignupSheet& sheet,
                           std::string_view activityName);

}  // namespace brivon::cmd
