// brivon --version and brivon version print the same one line.
#include <regex>

#include <gtest/gtest.h>

#include "support/e2e/harness.h"

namespace brivon::e2e {
namespace {

TEST(VersionTest, FlagAndCommandPrintTheVersionLine) {
  FreshHome box;
  RunResult flag = box.run({"--version"});
  RunResult command = box.run({"version"});
  ASSERT_EQ(flag.status, 0) << flag.err;
  ASSERT_EQ(command.status, 0) << command.err;
  EXPECT_EQ(flag.out, command.out);
  EXPECT_EQ(flag.err, "");
  // The project version, then the commit when the build has one.
  EXPECT_TRUE(
      std::regex_match(flag.out, std::regex(R"(brivon \d+\.\d+\.\d+( \([0-9a-f]{7,40}\))?\n)")))
      << flag.out;
}

}  // namespace
}  // namespace brivon::e2e
