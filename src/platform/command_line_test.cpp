// Windows command lines built so that CommandLineToArgvW gives every
// argument back as it was.
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace brivon::platform {
namespace {

TEST(WindowsCommandLine, QuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string arg;
    std::string quoted;
  } cases[] = {
      {"plain", "plain"},
      {"C:\\dir\\brivon.exe", "C:\\dir\\brivon.exe"},
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"tab\there", "\"tab\there\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"\"", "\"\\\"\""},
      {"C:\\with space\\", "\"C:\\with space\\\\\""},
      {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},  // two backslashes before a quote: four, then \"
      {"a\\b c", "\"a\\b c\""},          // backslashes elsewhere stay single
      {"标题 活动", "\"标题 活动\""},
  };
  for (const Case& c : cases) EXPECT_EQ(quoteWindowsArgument(c.arg), c.quoted) << c.arg;
}

TEST(WindowsCommandLine, JoinsTheQuotedArgumentsWithSpaces) {
  EXPECT_EQ(windowsCommandLine({"brivon", "create", "--title", "周末 徒步"}),
            "brivon create --title \"周末 徒步\"");
  EXPECT_EQ(windowsCommandLine({"x", ""}), "x \"\"");
  EXPECT_EQ(windowsCommandLine({}), "");
}

}  // namespace
}  // namespace brivon::platform
