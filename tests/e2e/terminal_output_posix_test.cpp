// Machine output on a real terminal and through a pipe, through the real
// binary: with standard output on a pseudo-terminal, the CSV export shows
// each cell by the display rule and the JSON export and --json write what a
// terminal would obey as \u escapes; through a pipe every byte is kept.
#include <string>
#include <vector>

#include "support/e2e/signup_fixture.h"
#include "support/pseudo_terminal_posix.h"

namespace brivon::e2e {
namespace {

class TerminalOutputTest : public SignupTest {
 protected:
  testing::TerminalResult onTerminal(std::vector<std::string> args) {
    args.insert(args.begin(), {BRIVON_BINARY, "--server", svc.url(), "--appid", "wxtestappid0000001"});
    return testing::runOnTerminal(args, box.env, box.home());
  }
};

// One record whose answer carries ESC (an OSC 52 clipboard write and a line
// erase), BEL, DEL, the C1 control CSI (U+009B) and RIGHT-TO-LEFT OVERRIDE
// (U+202E), besides a note of the page itself carrying the same.
const std::string kPage =
    R"({"pageInfo":{"list":[{"id":7,"sign_info":)"
    R"("[{\"fieldName\":\"备注\",\"value\":\"x\\u001b]52;c;aGk=\\u0007\\u001b[2K)"
    "\x7f\xc2\x9b"
    R"(1A\\u202eZ\"}]"}],"total":1},"fieldList":[],"note":"a\u001b)"
    "\x7f\xc2\x9b"
    "b\xe2\x80\xae"
    R"(c"})";

TEST_F(TerminalOutputTest, ATerminalGetsNoOrdersAndAPipeEveryByte) {
  svc.ok(kSignListRoute, kPage);
  const std::string raw = "x\x1b]52;c;aGk=\x07\x1b[2K\x7f\xc2\x9b" "1A\xe2\x80\xae" "Z";
  const std::string standIn = "\xEF\xBF\xBD";
  const std::string shown = "x" + standIn + "]52;c;aGk=" + standIn + standIn + "[2K" + standIn +
                            standIn + "1A" + standIn + "Z";
  // The JSON writer escapes C0 itself; DEL, C1 and the override stay raw
  // off a terminal.
  const std::string rawJson =
      R"(x\u001b]52;c;aGk=\u0007\u001b[2K)" "\x7f\xc2\x9b" "1A\xe2\x80\xae" "Z";
  const std::string escapedJson = R"(x\u001b]52;c;aGk=\u0007\u001b[2K\u007f\u009b1A\u202eZ)";
  struct Case {
    std::vector<std::string> args;
    std::string throughPipe;  // found in standard output through a pipe
    std::string onTerminal;   // found in what reached the terminal
  };
  const Case cases[] = {
      {{"signups", "45480", "--format", "csv"}, ",7,,," + raw + "\r\n", ",7,,," + shown + "\r\n"},
      {{"signups", "45480", "--format", "json"}, "\"备注\": \"" + rawJson + "\"",
       "\"备注\": \"" + escapedJson + "\""},
      {{"signups", "45480", "--json"},
       "\"note\": \"a\\u001b\x7f\xc2\x9b" "b\xe2\x80\xae" "c\"",
       R"("note": "a\u001b\u007f\u009bb\u202ec")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[2] + " " + c.args.back());
    RunResult piped = brivon(c.args);
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_NE(piped.out.find(c.throughPipe), std::string::npos) << piped.out;

    testing::TerminalResult shownThere = onTerminal(c.args);
    ASSERT_EQ(shownThere.status, 0) << shownThere.err;
    EXPECT_NE(shownThere.out.find(c.onTerminal), std::string::npos) << shownThere.out;
    for (const char* order : {"\x1b", "\x07", "\x7f", "\xc2\x9b", "\xe2\x80\xae"}) {
      EXPECT_EQ(shownThere.out.find(order), std::string::npos) << shownThere.out;
    }
  }
}

// The workbook is refused on the terminal, and goes to a pipe whole.
TEST_F(TerminalOutputTest, AWorkbookGoesToAPipeButNotToATerminal) {
  svc.ok(kSignListRoute, kPage);
  svc.ok(kDetailRoute, signupDetail(1));
  testing::TerminalResult refused = onTerminal({"signups", "45480", "--format", "xlsx"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("xlsx 工作簿不能输出到终端"), std::string::npos) << refused.err;
  EXPECT_TRUE(svc.to(kSignListRoute).empty());
  RunResult piped = brivon({"signups", "45480", "--format", "xlsx"});
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out.rfind("PK\x03\x04", 0), 0u);
}

}  // namespace
}  // namespace brivon::e2e
