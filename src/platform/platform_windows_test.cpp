// The platform layer's Windows paths and processes.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/env.h"

namespace brivon::platform {
namespace {

TEST(Paths, JoinAndTempDir) {
  EXPECT_EQ(joinPath("C:\\Users\\u", ".brivon"), "C:\\Users\\u\\.brivon");
  EXPECT_EQ(joinPath("C:\\Users\\u\\", "x"), "C:\\Users\\u\\x");
  EXPECT_EQ(joinPath("C:/Users/u/", "x"), "C:/Users/u/x");
  EXPECT_EQ(joinPath("", ".brivon"), ".brivon");
  // GetTempPath: TMP first, with its trailing separator dropped.
  testing::ScopedEnv tmp("TMP", "C:\\Temp\\");
  EXPECT_EQ(tempDir(), "C:\\Temp");
}

TEST(Processes, StartDetachedReportsMissingPrograms) {
  EXPECT_FALSE(startDetached({"C:\\nonexistent\\program.exe"}));
  EXPECT_TRUE(startDetached({"cmd", "/c", "exit"}));
}

}  // namespace
}  // namespace brivon::platform
