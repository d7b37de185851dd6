#include "cmd/shared/creation.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace brivon::cmd {
namespace {

TEST(ParseCreatedID, NumbersTruncateAndNullIsZero) {
  struct Case {
    std::string data;
    std::int64_t id;
  };
  const Case cases[] = {
      {"45480", 45480},   {"45480.0", 45480}, {"45480.9", 45480},  {"-3.7", -3},
      {"4.548e4", 45480}, {"null", 0},        {"1e30", INT64_MAX}, {"-1e30", INT64_MIN},
  };
  for (const Case& c : cases) {
    auto id = parseCreatedID(c.data);
    ASSERT_TRUE(id.ok()) << c.data << ": " << id.message();
    EXPECT_EQ(*id, c.id) << c.data;
  }
}

TEST(ParseCreatedID, AnythingButANumberFails) {
  for (std::string data : {"\"45480\"", "{\"id\":1}", "[1]", "true", ""}) {
    auto id = parseCreatedID(data);
    ASSERT_FALSE(id.ok()) << data;
    EXPECT_FALSE(id.message().empty()) << data;
  }
  EXPECT_EQ(parseCreatedID("\"45480\"").message(),
            "json: cannot unmarshal string into value of type float64");
}

TEST(CreatedActivityJson, RawIdThenTextsOrNullInAFixedOrder) {
  EXPECT_EQ(createdActivityJson({"45480.0", "key-1", "https://img.test/c.png?a=1&b=2",
                                 "C:\\Temp\\brivon_poster_260.png"}),
            R"({"id":45480.0,"key":"key-1","codeUrl":"https://img.test/c.png?a=1\u0026b=2",)"
            R"("poster":"C:\\Temp\\brivon_poster_260.png"})");
  EXPECT_EQ(createdActivityJson({"", std::nullopt, std::nullopt, std::nullopt}),
            R"({"id":null,"key":null,"codeUrl":null,"poster":null})");
  EXPECT_EQ(createdActivityJson({"null", "", std::nullopt, std::nullopt}),
            R"({"id":null,"key":"","codeUrl":null,"poster":null})");
}

}  // namespace
}  // namespace brivon::cmd
