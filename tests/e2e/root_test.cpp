// The command tree as a user meets it: help, usage and failure reports.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/child_process.h"
#include "support/e2e/harness.h"

namespace brivon::e2e {
namespace {

// A global flag with its value but no command still counts as the bare root, so all three argument
// lists must give the same help and exit with 0.
TEST(Root, BareRootPrintsHelp) {
  FreshHome box;
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"--help"},
                           std::vector<std::string>{"--server", "http://x"}}) {
    RunResult r = box.run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // rfind with position 0 can match only at the very start, so a result of 0 means the output
    // begins with this text; the list of commands after it stays free to grow.
    EXPECT_EQ(r.out.rfind(
                  "brivon活动命令行工具 - 通过终端管理你的brivon活动\n\nUsage:\n  brivon [flags]\n"
                  "  brivon [command]\n\nAvailable Commands:\n",
                  0),
              0u)
        << r.out;
    // Listed by name, in order.
    const auto login = r.out.find("\n  login ");
    // The newline, two spaces and trailing space tie the match to a row of the command list, so
    // the word inside a description does not count.
    const auto logout = r.out.find("\n  logout ");
    const auto whoami = r.out.find("\n  whoami ");
    ASSERT_NE(login, std::string::npos);
    EXPECT_LT(login, logout);
    EXPECT_LT(logout, whoami);
    EXPECT_NE(
        r.out.find("      --server string   后端服务地址 (default \"https://api.brivon.cn\")\n"),
        std::string::npos)
        << r.out;
  }
}

TEST(Root, CommandHelpGoesToStdout) {
  FreshHome box;
  RunResult r = box.run({"login", "-h"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("生成二维码，用微信扫码完成登录\n\nUsage:\n  brivon login [flags]\n", 0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find("Global Flags:\n"), std::string::npos);
}

TEST(Root, UnknownCommandWithoutSuggestion) {
  FreshHome box;
  RunResult r = box.run({"nosuch"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The message is expected twice: first after "Error: " with the usage hint, then bare as the
  // last line. Comparing the whole of stderr also shows that no suggestion block appears.
  EXPECT_EQ(r.err,
            "Error: unknown command \"nosuch\" for \"brivon\"\n"
            "Run 'brivon --help' for usage.\n"
            "unknown command \"nosuch\" for \"brivon\"\n");
}

TEST(Root, UnknownCommandWithSuggestions) {
  FreshHome box;
  RunResult r = box.run({"LOGN"});
  EXPECT_EQ(r.status, 1);
  // Ignoring case, login is one edit away and sign two (l to s, o to i).
  const std::string msg =
      "unknown command \"LOGN\" for \"brivon\"\n\nDid you mean this?\n\tlogin\n\tsign\n";
  // msg already ends in a newline after sign, so the extra one leaves a blank line before the hint
  // and another at the very end.
  EXPECT_EQ(r.err, "Error: " + msg + "\nRun 'brivon --help' for usage.\n" + msg + "\n");
}

TEST(Root, UnknownFlagReportsWithUsage) {
  FreshHome box;
  RunResult r = box.run({"whoami", "--bogus"});
  EXPECT_EQ(r.status, 1);
  // Only the start and the end of stderr are pinned. The flag list between them is left open, so a
  // new flag on whoami does not break this test.
  EXPECT_EQ(r.err.rfind("Error: unknown flag: --bogus\nUsage:\n  brivon whoami [flags]\n", 0), 0u)
      << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\nunknown flag: --bogus\n")) << r.err;
}

TEST(Root, CompletionScriptComesFromTheTable) {
  FreshHome box;
  RunResult r = box.run({"completion", "bash"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("whoami"), std::string::npos);
}

// The bash script as bash runs it: what a Tab after the line offers.
TEST(Root, BashCompletesFlagValues) {
  // Skipping comes before any setup, since the cases need a real bash at this path.
  if (platform::kWindows || !std::filesystem::exists("/bin/bash")) GTEST_SKIP() << "no bash";
  FreshHome box;
  RunResult script = box.run({"completion", "bash"});
  ASSERT_EQ(script.status, 0) << script.err;
  box.writeFile(box.file("brivon.bash"), script.out);
  // A line that ends in a space starts a new, empty word, so every value of the flag is offered.
  // Without the space the last word is a prefix: "-t 10" offers 101, 106 and 109, and "--format c"
  // leaves only csv.
  struct Case {
    const char* line;
    const char* offered;  // COMPREPLY, one word a line
  } cases[] = {
      {"brivon list --status ", "0\n1\n2\n3\n"},
      {"brivon list --status 2", "2\n"},
      {"brivon --server http://x list -t ", "1\n2\n"},
      {"brivon create -n 聚餐 -t 10", "101\n106\n109\n"},
      {"brivon signups 45480 --format ", "table\ncsv\njson\nxlsx\n"},
      {"brivon signups 45480 --format c", "csv\n"},
      // A free value: nothing offered, bash falls back to file names.
      {"brivon create -n ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // After -c and the program, bash binds the next arguments to $0 and $1, here the script file
    // and the typed line, so neither needs quoting inside the program text. COMP_POINT is set to
    // the line's length, which puts the cursor at its end, and _brivon is called directly in place
    // of a real Tab. With an empty COMPREPLY the loop prints nothing, which is what the last case
    // expects.
    const std::string program =
        "source \"$0\"\n"
        "COMP_LINE=\"$1\"\n"
        "COMP_POINT=${#COMP_LINE}\n"
        "_brivon\n"
        "for w in \"${COMPREPLY[@]}\"; do printf '%s\\n' \"$w\"; done\n";
    testing::ChildResult r =
        testing::runChild({"/bin/bash", "-c", program, box.file("brivon.bash").string(), c.line},
                          box.env, box.home(), "");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.offered);
  }
}

}  // namespace
}  // namespace brivon::e2e
