// The platform layer's Windows paths and processes.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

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

TEST(Processes, ThisProcessIdIsTheSystems) { EXPECT_EQ(processId(), GetCurrentProcessId()); }

// A library every process has, and one of its functions called through
// the address found.
TEST(Libraries, OpenAndTakeAFunction) {
  const std::string name = kSystemLibraryFile;
  const char* symbol = "GetCurrentProcessId";
  using Fn = DWORD(WINAPI*)();
  const DWORD expected = GetCurrentProcessId();
  auto library = openLibrary(name);
  ASSERT_TRUE(library.ok()) << library.message();
  auto address = librarySymbol(*library, symbol);
  ASSERT_TRUE(address.ok()) << address.message();
  EXPECT_EQ(reinterpret_cast<Fn>(*address)(), expected);

  auto missing = librarySymbol(*library, "brivon_no_such_function");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("brivon_no_such_function"), std::string::npos)
      << missing.message();
}

}  // namespace
}  // namespace brivon::platform
