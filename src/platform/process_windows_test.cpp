// Child processes on Windows: what the child is given (arguments,
// environment, working folder, standard streams) and how it ends, seen
// through cmd.exe.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process.h"
#include "support/temp_dir.h"

namespace brivon::platform {
namespace {

namespace fs = std::filesystem;

// cmd.exe, found in PATH, with `words` after /c and its streams piped.
ChildOptions cmd(const std::vector<std::string>& words) {
  ChildOptions options;
  options.argv = {"cmd", "/c"};
  options.argv.insert(options.argv.end(), words.begin(), words.end());
  // A bare "cmd" works only with this set: start() then passes no application path, and
  // CreateProcessW searches for the first word of the command line.
  options.searchPath = true;
  options.input = options.output = options.errors = ChildStream::Pipe;
  return options;
}

TEST(Child, RunsWithWhatItIsGivenAndReportsHowItEnded) {
  // cmd.exe expands %NAME% itself, from the environment it was started with, so the echoed text is
  // the value the child received.
  ChildOptions environment = cmd({"echo", "%BRIVON_CHILD_VALUE%"});
  environment.environment = std::vector<std::string>{"BRIVON_CHILD_VALUE=given"};
  struct Case {
    const char* name;
    ChildOptions options;
    std::string out;
    int status;
  } cases[] = {
      {"the exit status", cmd({"exit", "3"}), "", 3},
      {"the output", cmd({"echo", "hello"}), "hello\r\n", 0},
      {"the environment laid over this process's", environment, "given\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result<Child> child = Child::start(c.options);
    ASSERT_TRUE(child.ok()) << child.message();
    // Only output and status are compared; the minute is an upper bound, after which the child
    // would be terminated and give -1.
    const ChildOutcome got = child->communicate("", std::chrono::seconds(60));
    EXPECT_EQ(got.out, c.out);
    EXPECT_EQ(got.status, c.status);
  }
}

TEST(Child, RunsInTheWorkingFolderGiven) {
  testing::TempDir scratch("brivon-child");
  // cmd.exe carries out the redirection, and the relative name resolves against its working
  // folder, so the file shows where it ran.
  ChildOptions options = cmd({"echo", "x>here.txt"});
  options.workingDir = scratch.path().string();
  Result<Child> child = Child::start(options);
  ASSERT_TRUE(child.ok()) << child.message();
  // communicate() returns after the child has ended, so the file is complete before it is looked
  // for.
  EXPECT_EQ(child->communicate("", std::chrono::seconds(60)).status, 0);
  EXPECT_TRUE(fs::exists(scratch.path() / "here.txt"));
}

TEST(Child, WhatCannotStartIsReportedByName) {
  ChildOptions options;
  options.argv = {"C:\\nonexistent\\program.exe"};
  Result<Child> child = Child::start(options);
  ASSERT_FALSE(child.ok());
  // rfind with position 0 matches only at the start, making this a prefix test; the system's error
  // number after it is left open.
  EXPECT_EQ(child.message().rfind("start C:\\nonexistent\\program.exe: error ", 0), 0u)
      << child.message();
}

}  // namespace
}  // namespace brivon::platform
