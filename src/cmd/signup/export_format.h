// The output forms of `signups`, named on the command line by --format:
// the listing, or an export of the records as CSV, JSON or a spreadsheet
// workbook.
#pragma once

#include <string_view>

#include "base/error.h"

namespace brivon::cmd {

enum class ExportFormat { Table, Csv, Json, Xlsx };

// The format named `word`: "table", "csv", "json" or "xlsx", exactly. Fails
// with "不支持的输出格式: %s（可选 table、csv、json、xlsx）" (the word) for any
// other.
Result<ExportFormat> parseExportFormat(std::string_view word);

}  // namespace brivon::cmd
