// A library's table filled at first use: from the shared library, where a
// missing file or function is named after "无法加载 <library>: ", or from
// the functions linked in.
#include "platform/library_table.h"

#include <gtest/gtest.h>

#include <string>

namespace brivon::platform {
namespace {

// A function every process's system library has (kSystemLibraryFile).
constexpr const char* kPresent = kWindows ? "GetCurrentProcessId" : "getpid";

struct SystemTable {
  void (*present)() = nullptr;
  void (*missing)() = nullptr;
  void (*after)() = nullptr;
};

TEST(LibraryTable, MissingLibraryIsNamedAfterWhatCouldNotBeLoaded) {
  auto table = loadTable<SystemTable>("libbrivon-no-such-library.so.1", "libnothing",
                                      [](FunctionTaker&, SystemTable&) {});
  ASSERT_FALSE(table.ok());
  EXPECT_EQ(table.message().rfind("无法加载 libnothing: ", 0), 0u) << table.message();
  EXPECT_NE(table.message().find("libbrivon-no-such-library.so.1"), std::string::npos)
      << table.message();
}

// The entries are taken in the order of the list; the first one missing is
// named, and nothing after it is looked up.
TEST(LibraryTable, FirstMissingFunctionIsNamedAndEndsTheFilling) {
  auto takeEntries = [](FunctionTaker& taker, SystemTable& table) {
    taker.take(kPresent, table.present);
    taker.take("brivon_no_such_function", table.missing);
    taker.take("brivon_no_such_function_either", table.after);
  };
  auto table = loadTable<SystemTable>(kSystemLibraryFile, "libsystem", takeEntries);
  ASSERT_FALSE(table.ok());
  EXPECT_EQ(table.message().rfind("无法加载 libsystem: ", 0), 0u) << table.message();
  EXPECT_NE(table.message().find("brivon_no_such_function"), std::string::npos) << table.message();
  EXPECT_EQ(table.message().find("brivon_no_such_function_either"), std::string::npos)
      << table.message();
}

TEST(LibraryTable, EveryEntryFoundFillsTheTable) {
  auto table = loadTable<SystemTable>(
      kSystemLibraryFile, "libsystem",
      [](FunctionTaker& taker, SystemTable& t) { taker.take(kPresent, t.present); });
  ASSERT_TRUE(table.ok()) << table.message();
  EXPECT_NE(table->present, nullptr);
  EXPECT_EQ(table->missing, nullptr);
}

int answer() { return 42; }
int twice(int n) { return 2 * n; }

struct LinkedTable {
  decltype(&answer) theAnswer = nullptr;
  decltype(&twice) doubled = nullptr;
};
#define BRIVON_TEST_ENTRIES(X) X(theAnswer, answer) X(doubled, twice)

// The linked-in form of the same list, and the process's table as a caller
// keeps it: every call sees the same table.
TEST(LibraryTable, LinkedTableHoldsTheLinkedFunctions) {
  static const Result<LinkedTable> held = BRIVON_LINKED_TABLE(LinkedTable, BRIVON_TEST_ENTRIES);
  auto first = tableIn(held);
  auto second = tableIn(held);
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(*first, *second);
  EXPECT_EQ((*first)->theAnswer(), 42);
  EXPECT_EQ((*first)->doubled(21), 42);
}

TEST(LibraryTable, FailureIsKeptForEveryCall) {
  static const Result<SystemTable> held = loadTable<SystemTable>(
      "libbrivon-no-such-library.so.1", "libnothing", [](FunctionTaker&, SystemTable&) {});
  auto first = tableIn(held);
  auto second = tableIn(held);
  ASSERT_FALSE(first.ok());
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(first.message(), second.message());
}

#undef BRIVON_TEST_ENTRIES

}  // namespace
}  // namespace brivon::platform
