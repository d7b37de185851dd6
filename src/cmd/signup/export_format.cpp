#include "cmd/signup/export_format.h"

#include <string>

namespace brivon::cmd {

Result<ExportFormat> parseExportFormat(std::string_view word) {
  if (word == "table") return ExportFormat::Table;
  if (word == "csv") return ExportFormat::Csv;
  if (word == "json") return ExportFormat::Json;
  if (word == "xlsx") return ExportFormat::Xlsx;
  return Error{"不支持的输出格式: " + std::string(word) + "（可选 table、csv、json、xlsx）"};
}

}  // namespace brivon::cmd
