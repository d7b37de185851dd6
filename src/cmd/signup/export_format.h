// The output forms of `signups`, named on the command line by --format (or
// by the extension of -o's file): the listing, or an export of the records
// as CSV, JSON or a spreadsheet workbook.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"

namespace brivon::cmd {

enum class ExportFormat { Table, Csv, Json, Xlsx };

// What each format is: its word (also the file extension that names it),
// and how it goes out.
struct ExportFormatInfo {
  ExportFormat format;
  std::string_view word;
  bool needsFile;     // never written to a terminal (a binary workbook)
  bool byteOrderMark;  // a file of it starts with the UTF-8 byte-order mark
};

// One entry per format, in the order the help and messages list them.
inline constexpr ExportFormatInfo kExportFormats[] = {
    {ExportFormat::Table, "table", false, false},
    {ExportFormat::Csv, "csv", false, true},
    {ExportFormat::Json, "json", false, false},
    {ExportFormat::Xlsx, "xlsx", true, false},
};

const ExportFormatInfo& exportFormatInfo(ExportFormat format);

// The format named `word`, without regard to letter case ("CSV" is csv).
// Fails with "不支持的输出格式: %s（可选 table、csv、json、xlsx）" (the word)
// for any other.
Result<ExportFormat> parseExportFormat(std::string_view word);

// The export format a file name's extension names (".csv", ".json",
// ".xlsx", in any case); nullopt for any other (the listing is no file
// type).
std::optional<ExportFormat> exportFormatOfPath(std::string_view path);

}  // namespace brivon::cmd
