// signups' argument rule, the progress line an export shows on a terminal
// only, and what the exports and --json print on a terminal and elsewhere.
#include "cmd/signup/signups.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

using SignupsCommand = CommandFixture;

TEST_F(SignupsCommand, ChecksTheArgumentCountBeforeTheHandler) {
  expectArgCountRefused({"signups", "1", "2"}, "accepts 1 arg(s), received 2");
}

std::string page(int records, int total) {
  std::string list;
  for (int i = 1; i <= records; ++i) list += (i > 1 ? "," : "") + std::string("{}");
  return R"({"status":1,"data":{"pageInfo":{"list":[)" + list +
         "],\"total\":" + std::to_string(total) + "}}}";
}

TEST_F(SignupsCommand, ShowsPageProgressOnlyOnATerminal) {
  login();
  for (const bool terminal : {true, false}) {
    stderrIsTerminal = terminal;
    transport.on("POST /activity/getSignListMore", 200, page(200, 250));
    transport.on("POST /activity/getSignListMore", 200, page(50, 250));
    ASSERT_TRUE(run({"signups", "45480", "--all", "--format", "csv"}).ok()) << err();
    EXPECT_EQ(err(),
              terminal ? "\r  正在获取报名记录: 第 1/2 页\r  正在获取报名记录: 第 2/2 页\n" : "");
  }
}

// A page of one record whose answer carries ESC (an OSC 52 clipboard write
// and a line erase), BEL, DEL, the C1 control CSI (U+009B) and RIGHT-TO-LEFT
// OVERRIDE. The answers are JSON text inside a JSON string, so each escape
// is written twice over.
std::string hostilePage() {
  return R"({"status":1,"data":{"pageInfo":{"list":[{"id":7,"sign_info":)"
         R"("[{\"fieldName\":\"备注\",\"value\":\"x\\u001b]52;c;aGk=\\u0007\\u001b[2K)"
         "\x7f\xc2\x9b"
         R"(1A\\u202eZ\"}]"}],"total":1},"fieldList":[]}})";
}

TEST_F(SignupsCommand, ExportsOnATerminalCarryNoTerminalOrders) {
  login();
  const std::string raw = "x\x1b]52;c;aGk=\x07\x1b[2K\x7f\xc2\x9b" "1A\xe2\x80\xae" "Z";
  const std::string standIn = "\xEF\xBF\xBD";
  const std::string shown =
      "x" + standIn + "]52;c;aGk=" + standIn + standIn + "[2K" + standIn + standIn + "1A" + standIn + "Z";
  // The JSON writer escapes C0 itself; DEL, C1 and the override stay raw
  // off a terminal, so a reader gets every byte.
  const std::string rawJson = R"(x\u001b]52;c;aGk=\u0007\u001b[2K)" "\x7f\xc2\x9b" "1A\xe2\x80\xae" "Z";
  const std::string escapedJson = R"(x\u001b]52;c;aGk=\u0007\u001b[2K\u007f\u009b1A\u202eZ)";
  struct Case {
    const char* format;
    bool terminal;
    std::string expected;  // found in standard output
  };
  const Case cases[] = {
      {"csv", false, ",7,,," + raw + "\r\n"},
      {"csv", true, ",7,,," + shown + "\r\n"},
      {"json", false, "\"备注\": \"" + rawJson + "\""},
      {"json", true, "\"备注\": \"" + escapedJson + "\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + (c.terminal ? " on a terminal" : " through a pipe"));
    stdoutIsTerminal = c.terminal;
    transport.on("POST /activity/getSignListMore", 200, hostilePage());
    ASSERT_TRUE(run({"signups", "45480", "--format", c.format}).ok()) << err();
    const std::string printed = out();
    EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
    if (c.terminal) {
      for (const char* order : {"\x1b", "\x07", "\x7f", "\xc2\x9b", "\xe2\x80\xae"}) {
        EXPECT_EQ(printed.find(order), std::string::npos) << printed;
      }
    }
  }
}

// The service's own data under --json: laid out, and on a terminal the
// characters a terminal would obey written as escapes (the same data once
// parsed).
TEST_F(SignupsCommand, JsonOnATerminalEscapesWhatItWouldOtherwiseCarryRaw) {
  login();
  const std::string data =
      R"({"pageInfo":{"list":[],"total":0},"note":"a\u001b)" "\x7f\xc2\x9b" "b\xe2\x80\xae" R"(c"})";
  for (const bool terminal : {false, true}) {
    SCOPED_TRACE(terminal ? "on a terminal" : "through a pipe");
    stdoutIsTerminal = terminal;
    transport.on("POST /activity/getSignListMore", 200, R"({"status":1,"data":)" + data + "}");
    ASSERT_TRUE(run({"signups", "45480", "--json"}).ok()) << err();
    const std::string expected = terminal ? R"("note": "a\u001b\u007f\u009bb\u202ec")"
                                          : "\"note\": \"a\\u001b\x7f\xc2\x9b" "b\xe2\x80\xae" "c\"";
    EXPECT_NE(out().find(expected), std::string::npos) << out();
  }
}

// The listing of every page reads as the export does: a total that is no
// integer says nothing, so page 1 alone is read and the count is 0. One
// page without --all still fails on it, as the listing always has.
TEST_F(SignupsCommand, TheListingOfAllPagesReadsPageOneAloneForATotalThatIsNoInteger) {
  login();
  const std::string fullPage = [] {
    std::string list;
    for (int i = 1; i <= 200; ++i) list += (i > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(i) + "}";
    return R"({"status":1,"data":{"pageInfo":{"list":[)" + list + R"(],"total":"很多"}}})";
  }();
  transport.on("POST /activity/activityDetail", 200,
               R"({"status":1,"data":{"activityDetail":{"id":45480,"name":"聚餐","signNum":9}}})");
  transport.on("POST /activity/getSignListMore", 200, fullPage);
  ASSERT_TRUE(run({"signups", "45480", "--all"}).ok()) << err();
  EXPECT_EQ(transport.to("POST /activity/getSignListMore").size(), 1u);
  EXPECT_NE(out().find("  共 0 条报名记录 (全部)\n  1. [] [订单1]\n"), std::string::npos) << out();
  EXPECT_NE(out().find("  200. [] [订单200]\n"), std::string::npos) << out();

  transport.on("POST /activity/activityDetail", 200,
               R"({"status":1,"data":{"activityDetail":{"id":45480,"name":"聚餐","signNum":9}}})");
  transport.on("POST /activity/getSignListMore", 200, fullPage);
  Status s = run({"signups", "45480"});
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message().rfind("解析报名列表失败: json: cannot unmarshal string into field "
                              "SignListPage.pageInfo.total of type int64\n原始数据: ",
                              0),
            0u);
}

TEST_F(SignupsCommand, AWorkbookIsRefusedOnATerminalOnly) {
  login();
  stdoutIsTerminal = true;
  Status s = run({"signups", "45480", "--format", "xlsx"});
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "xlsx 工作簿不能输出到终端，请用 -o 指定文件，例如 -o 报名.xlsx");
  EXPECT_TRUE(transport.requests.empty());
}

}  // namespace
}  // namespace brivon::cmd
