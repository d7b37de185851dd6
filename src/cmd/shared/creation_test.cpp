/*
 * Compares the JSON report of a creation character by character, covering escapes, raw IDs and
 * missing members.
 */
#include "cmd/shared/creation.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace brivon::cmd {
namespace {

TEST(CreatedActivityJson, RawIdThenTextsOrNullInAFixedOrder) {
  EXPECT_EQ(createdActivityJson({"45480.0", "key-1", "https://img.test/c.png?a=1&b=2",
                                 "C:\\Temp\\brivon_poster_260.png"}),
            R"({"id":45480.0,"key":"key-1","codeUrl":"https://img.test/c.png?a=1\u0026b=2",)"
            R"("poster":"C:\\Temp\\brivon_poster_260.png"})");
  // Empty idData and the literal text null below both print null, but an empty key stays "" and is
  // not taken for a missing one.
  EXPECT_EQ(createdActivityJson({"", std::nullopt, std::nullopt, std::nullopt}),
            R"({"id":null,"key":null,"codeUrl":null,"poster":null})");
  EXPECT_EQ(createdActivityJson({"null", "", std::nullopt, std::nullopt}),
            R"({"id":null,"key":"","codeUrl":null,"poster":null})");
}

}  // namespace
}  // namespace brivon::cmd
