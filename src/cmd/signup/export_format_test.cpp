// The --format words and the refusal of any other.
#include "cmd/signup/export_format.h"

#include <optional>

#include <gtest/gtest.h>

namespace brivon::cmd {
namespace {

TEST(ExportFormat, TakesTheFourWordsExactly) {
  struct Case {
    const char* word;
    std::optional<ExportFormat> format;  // nullopt: refused
  };
  const Case cases[] = {
      {"table", ExportFormat::Table}, {"csv", ExportFormat::Csv},
      {"json", ExportFormat::Json},   {"xlsx", ExportFormat::Xlsx},
      {"XLSX", std::nullopt},         {"xls", std::nullopt},
      {" csv", std::nullopt},         {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const Result<ExportFormat> got = parseExportFormat(c.word);
    if (c.format) {
      ASSERT_TRUE(got.ok()) << c.word;
      EXPECT_EQ(*got, *c.format) << c.word;
    } else {
      ASSERT_FALSE(got.ok()) << c.word;
      EXPECT_EQ(got.error().message,
                std::string("不支持的输出格式: ") + c.word + "（可选 table、csv、json、xlsx）");
    }
  }
}

}  // namespace
}  // namespace brivon::cmd
