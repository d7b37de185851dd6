// signups' argument rule and the progress line an export shows on a
// terminal only.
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

}  // namespace
}  // namespace brivon::cmd
