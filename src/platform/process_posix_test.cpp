// Child processes on POSIX: what the child is given (arguments, environment,
// working folder, standard streams) and how it ends, seen through /bin/sh.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process.h"
#include "support/env.h"
#include "support/temp_dir.h"

namespace brivon::platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// `script` run by /bin/sh with its streams piped.
ChildOptions shell(const std::string& script, std::vector<std::string> args = {}) {
  ChildOptions options;
  // The second "sh" becomes $0 of the script, so `args` start at $1 and "$@" expands to exactly
  // those words.
  options.argv = {"/bin/sh", "-c", script, "sh"};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.input = options.output = options.errors = ChildStream::Pipe;
  return options;
}

TEST(Child, RunsWithWhatItIsGivenAndReportsHowItEnded) {
  testing::TempDir scratch("brivon-child");
  // pwd in the child may print the folder with its symbolic links resolved, so the expected path
  // is resolved too; otherwise a temporary directory reached through a link would not match.
  const std::string folder = fs::canonical(scratch.path()).string();
  struct Case {
    const char* name;
    ChildOptions options;
    std::string input;
    ChildOutcome expected;
  };
  // Set here, not handed on: the child's environment is the one given.
  testing::ScopedEnv parents("BRIVON_CHILD_PARENT", "here");
  // ${NAME-unset} prints "unset" only when the variable does not exist at all. The parent holds
  // "here", so the expected "1 2|unset" shows the given list replacing the environment rather than
  // adding to it.
  ChildOptions environment = shell("printf '%s|%s' \"$ONE\" \"${BRIVON_CHILD_PARENT-unset}\"");
  environment.environment = std::vector<std::string>{"ONE=1 2"};
  ChildOptions working = shell("pwd");
  working.workingDir = folder;
  ChildOptions searched = shell("printf found");
  searched.argv[0] = "sh";
  searched.searchPath = true;
  ChildOptions silenced = shell("echo out; echo err >&2; exit 4");
  // With neither output nor errors piped, communicate() skips its poll loop and only waits; status
  // 4 is then the one sign that the script ran.
  silenced.output = silenced.errors = ChildStream::Null;
  // The two inputs of 1 << 20 = 1048576 bytes do not fit in a pipe at once. The first makes
  // communicate() write in pieces as the child reads; in the second the child exits without
  // reading, and the caller must survive the broken pipe and still get status 0.
  const Case cases[] = {
      {"arguments as given, no shell between",
       shell("printf '[%s]' \"$@\"", {"a b", "$HOME", "", "\"q\""}),
       "",
       {"[a b][$HOME][][\"q\"]", "", 0}},
      {"output and errors apart, the exit status", shell("echo out; echo err >&2; exit 3"), "",
       {"out\n", "err\n", 3}},
      {"input fed and closed", shell("cat; echo done"), "line one\nline two",
       {"line one\nline twodone\n", "", 0}},
      {"input larger than a pipe holds", shell("wc -c"), std::string(1 << 20, 'x'),
       {"1048576\n", "", 0}},
      {"input the child never reads", shell("exit 0"), std::string(1 << 20, 'x'), {"", "", 0}},
      {"only the environment given", environment, "", {"1 2|unset", "", 0}},
      {"in the working folder given", working, "", {folder + "\n", "", 0}},
      {"a name searched for in PATH", searched, "", {"found", "", 0}},
      {"streams sent to the null device", silenced, "", {"", "", 4}},
      {"killed by a signal", shell("kill -9 $$"), "", {"", "", -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result<Child> child = Child::start(c.options);
    // An assertion, since the result may be dereferenced only when it holds a child; a failure
    // here also ends the remaining cases.
    ASSERT_TRUE(child.ok()) << child.message();
    const ChildOutcome got = child->communicate(c.input, std::chrono::seconds(30));
    EXPECT_EQ(got.out, c.expected.out);
    EXPECT_EQ(got.err, c.expected.err);
    EXPECT_EQ(got.status, c.expected.status);
  }
}

TEST(Child, OutputCanGoToAFileOfTheCallers) {
  testing::TempDir scratch("brivon-child");
  const fs::path file = scratch.path() / "out.txt";
  // The file has to exist beforehand: start() opens it for writing without creating it.
  std::ofstream(file) << "";
  // shell() asks for a piped output, but outputFile takes precedence and no pipe is made for it.
  // Hence `out` stays empty while the errors still arrive through their own pipe.
  ChildOptions options = shell("echo to the file; echo err >&2");
  options.outputFile = file.string();
  Result<Child> child = Child::start(options);
  ASSERT_TRUE(child.ok()) << child.message();
  const ChildOutcome got = child->communicate("", std::chrono::seconds(30));
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(got.err, "err\n");
  EXPECT_EQ(got.status, 0);
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "to the file");
}

TEST(Child, AChildOverItsTimeIsKilled) {
  // exec puts sleep in the shell's own process, so the kill hits the sleeper and leaves no
  // grandchild running.
  Result<Child> child = Child::start(shell("echo started; exec sleep 30"));
  ASSERT_TRUE(child.ok()) << child.message();
  const auto before = std::chrono::steady_clock::now();
  // The deadline is checked between polls of up to 200 ms, so the kill may come that much after
  // the 300 ms. What was read before it, "started", is kept.
  const ChildOutcome got = child->communicate("", milliseconds(300));
  // Ten seconds leaves room for a slow machine yet stays well under the 30 the child would sleep,
  // so passing means it was cut short.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  EXPECT_EQ(got.out, "started\n");
  EXPECT_EQ(got.status, -1);
}

TEST(Child, ALineIsReadAndTheChildStoppedOnRequest) {
  ChildOptions options = shell("echo first; echo second; exec sleep 30");
  options.input = options.errors = ChildStream::Inherited;
  Result<Child> child = Child::start(options);
  ASSERT_TRUE(child.ok()) << child.message();
  EXPECT_EQ(child->readOutputLine(), "first");
  // The second line is still in the pipe because the first call stopped right after its newline.
  EXPECT_EQ(child->readOutputLine(), "second");
  child->closeOutput();
  const auto before = std::chrono::steady_clock::now();
  // sleep dies of SIGTERM instead of exiting, which is reported as -1.
  EXPECT_EQ(child->terminate(), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

TEST(Child, WhatCannotStartIsReportedByName) {
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    bool searchPath;
    std::string error;
  } cases[] = {
      {"a missing path", {"/nonexistent/program"}, false,
       "start /nonexistent/program: No such file or directory"},
      {"a name not in PATH", {"brivon-no-such-program"}, true,
       "start brivon-no-such-program: No such file or directory"},
      {"no program at all", {}, false, "start : no program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChildOptions options;
    options.argv = c.argv;
    options.searchPath = c.searchPath;
    Result<Child> child = Child::start(options);
    ASSERT_FALSE(child.ok());
    // For the empty argv there is no name to quote, which leaves the space before the colon.
    EXPECT_EQ(child.message(), c.error);
  }
}

}  // namespace
}  // namespace brivon::platform
