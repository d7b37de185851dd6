// The --format words, the formats named by a file's extension and the
// refusal of any other word.
#include "cmd/signup/export_format.h"

#include <optional>

#include <gtest/gtest.h>

namespace brivon::cmd {
namespace {

// The refused words pin down that the whole word must match: "xls" is only a prefix of "xlsx", and
// the blank in "csv " or " csv" is not trimmed away.
TEST(ExportFormat, TakesTheFourWordsInAnyCase) {
  struct Case {
    const char* word;
    std::optional<ExportFormat> format;  // nullopt: refused
  };
  const Case cases[] = {
      {"table", ExportFormat::Table}, {"csv", ExportFormat::Csv},
      {"json", ExportFormat::Json},   {"xlsx", ExportFormat::Xlsx},
      {"XLSX", ExportFormat::Xlsx},   {"Csv", ExportFormat::Csv},
      {"xls", std::nullopt},          {"csv ", std::nullopt},
      {" csv", std::nullopt},         {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const Result<ExportFormat> got = parseExportFormat(c.word);
    if (c.format) {
      // ASSERT rather than EXPECT, so that the test stops before reading the value of a failed
      // result.
      ASSERT_TRUE(got.ok()) << c.word;
      EXPECT_EQ(*got, *c.format) << c.word;
    } else {
      ASSERT_FALSE(got.ok()) << c.word;
      // The word comes back as typed, and the list follows the order of kExportFormats, so adding
      // or moving an entry there changes this expected text.
      EXPECT_EQ(got.error().message,
                std::string("不支持的输出格式: ") + c.word + "（可选 table、csv、json、xlsx）");
    }
  }
}

// "a.table" is refused although "table" is a valid --format word, and "csv" because it has no dot.
TEST(ExportFormat, AnExportFileNamesItsFormatByItsExtension) {
  struct Case {
    const char* path;
    std::optional<ExportFormat> format;
  };
  const Case cases[] = {
      {"报名.csv", ExportFormat::Csv},       {"dir.x/OUT.CSV", ExportFormat::Csv},
      {"a.Json", ExportFormat::Json},        {"a.xlsx", ExportFormat::Xlsx},
      {"a.table", std::nullopt},             {"a.txt", std::nullopt},
      {"csv", std::nullopt},                 {"a.csv.bak", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(exportFormatOfPath(c.path), c.format) << c.path;
}

}  // namespace
}  // namespace brivon::cmd
