/*
 * Looks command words and file extensions up by walking kExportFormats, so that table alone
 * decides which words are accepted, which are listed in the refusal and in what order.
 */
#include "cmd/signup/export_format.h"

#include <string>

namespace brivon::cmd {
namespace {

// Folds ASCII letters only, whatever the locale; other bytes must match exactly, and nothing is
// trimmed.
bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

const ExportFormatInfo& exportFormatInfo(ExportFormat format) {
  for (const auto& info : kExportFormats) {
    if (info.format == format) return info;
  }
  return kExportFormats[0];
}

Result<ExportFormat> parseExportFormat(std::string_view word) {
  std::string listed;
  for (const auto& info : kExportFormats) {
    if (sameWord(word, info.word)) return info.format;
    listed += (listed.empty() ? "" : "、") + std::string(info.word);
  }
  return Error{"不支持的输出格式: " + std::string(word) + "（可选 " + listed + "）"};
}

std::optional<ExportFormat> exportFormatOfPath(std::string_view path) {
  // Only the text after the last dot counts: "a.csv.bak" gives "bak" and so no format. A dot in a
  // directory name does no harm, as "dir.x/out" gives "x/out", which matches no word.
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view extension = path.substr(dot + 1);
  for (const auto& info : kExportFormats) {
    if (info.format != ExportFormat::Table && sameWord(extension, info.word)) return info.format;
  }
  return std::nullopt;
}

}  // namespace brivon::cmd
