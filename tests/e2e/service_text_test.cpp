// Text from the service and from participants on the terminal, through the
// real binary: every command shows it and never lets it drive the terminal
// (no escape sequences, bells, C1 controls, bidi overrides or stray line
// breaks reach stdout or stderr), while --json, the sign-up exports and the
// files they write keep every byte as received. A body that is not an
// envelope is echoed in part only.
#include <functional>

#include <nlohmann/json.hpp>

#include "support/e2e/activity_fixture.h"
#include "support/e2e/signup_fixture.h"

namespace brivon::e2e {
namespace {

const std::string kStandIn = "\uFFFD";

// A participant's or the service's text that tries everything at once:
// retitle the window and clear the screen, write the clipboard (OSC 52), a
// C1 CSI, a right-to-left override and a line of its own.
const std::string kHostile =
    "张三\x1b]0;PWNED\a\x1b[2J\x1b]52;c;cHduZWQ=\a\xC2\x9B"
    "31m\u202Eevil\u2066x\r\nnext";

// kHostile as a JSON string: controls escaped, everything else raw UTF-8,
// as a service writes it.
std::string jsonText(const std::string& s) { return nlohmann::json(s).dump(); }

// Every byte sequence in `s` that a terminal would obey, described.
std::vector<std::string> terminalOrders(const std::string& s) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const auto next = [&](std::size_t k) {
      return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
    };
    if ((b < 0x20 && b != '\n') || b == 0x7F) {
      found.push_back("control " + std::to_string(b) + " at " + std::to_string(i));
    } else if (b == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
      found.push_back("C1 at " + std::to_string(i));
    } else if (b == 0xE2 && ((next(1) == 0x80 && next(2) >= 0xAA && next(2) <= 0xAE) ||
                             (next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9))) {
      found.push_back("bidi at " + std::to_string(i));
    }
  }
  return found;
}

struct ShownCase {
  const char* name;
  std::function<void(testing::FakeService&)> script;
  std::vector<std::string> args;
  int status;
  // Where the hostile text shows (stdout, or stderr for a failure), with
  // the text in its neutralised form, kShown.
  std::string shownLine;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

// kHostile as shown: one stand-in per control, override and line break.
const std::string kShown = "张三" + kStandIn + "]0;PWNED" + kStandIn + kStandIn + "[2J" + kStandIn +
                           "]52;c;cHduZWQ=" + kStandIn + kStandIn + "31m" + kStandIn + "evil" +
                           kStandIn + "x" + kStandIn + kStandIn + "next";

const std::string kDetailWithHostileText =
    R"({"activityDetail":{"id":45480,"name":)" + jsonText(kHostile) +
    R"(,"activityKey":"key-1","fmStatus":"1","beginTime":)" + jsonText(kHostile) +
    R"(,"nickname":)" + jsonText(kHostile) + R"(,"signNum":1},"signList":[]})";

const ShownCase kShownCases[] = {
    {"signups shows a hostile answer, signer and activity name",
     [](testing::FakeService& svc) {
       svc.ok(kDetailRoute, kDetailWithHostileText);
       svc.ok(kSignListRoute,
              pageData(
                  {R"({"id":7,"nickname":)" + jsonText(kHostile) + "," +
                   signInfo(R"([{"fieldName":"备注","value":)" + jsonText(kHostile) + "}]") + "}"},
                  1));
     },
     {"signups", "45480"},
     0,
     "     备注: " + kShown},
    {"signups names the signer in brackets",
     [](testing::FakeService& svc) {
       svc.ok(kDetailRoute, signupDetail(1));
       svc.ok(kSignListRoute, pageData({R"({"id":7,"nickname":)" + jsonText(kHostile) + "}"}, 1));
     },
     {"signups", "45480"},
     0,
     "  1. [" + kShown + "] [订单7]"},
    {"list shows a hostile name and type name",
     [](testing::FakeService& svc) {
       svc.ok("POST /mine/getCreateList",
              R"({"list":[{"id":1,"name":)" + jsonText(kHostile) + R"(,"activity_type_name":)" +
                  jsonText(kHostile) +
                  R"(,"active_state":"1","begin_time":"b","end_time":"e"}],)"
                  R"("total":1})");
     },
     {"list"},
     0,
     "  [未开始] " + kShown + "  ID: 1         " + kShown},
    {"get shows a hostile name, time, creator and form item",
     [](testing::FakeService& svc) {
       svc.ok(kDetailRoute, kDetailWithHostileText);
       svc.ok("POST /activity/activityListItems",
              R"([{"fieldName":)" + jsonText(kHostile) + R"(,"type":1,"isRequired":1}])");
     },
     {"get", "45480"},
     0,
     "    - " + kShown + " (文本, 必填)"},
    {"get: the creator line",
     [](testing::FakeService& svc) {
       svc.ok(kDetailRoute, kDetailWithHostileText);
       svc.refuse("POST /activity/activityListItems", "无");
     },
     {"get", "45480"},
     0,
     "  创建者:   " + kShown},
    {"whoami shows a hostile nickname, phone and OpenID",
     [](testing::FakeService& svc) {
       svc.ok("GET /cli/user/info", R"({"id":42,"nickname":)" + jsonText(kHostile) +
                                        R"(,"phone":)" + jsonText(kHostile) + R"(,"openId":)" +
                                        jsonText(kHostile) + "}");
     },
     {"whoami"},
     0,
     "  OpenID: " + kShown},
    {"fields shows a hostile field name and option",
     [](testing::FakeService& svc) {
       svc.ok(kSignListRoute,
              R"({"fieldList":[{"id":1,"fieldName":)" + jsonText(kHostile) +
                  R"(,"type":2,"isRequired":1,"content":)" +
                  jsonText(R"([{"maxNum":-1,"value":)" + jsonText(kHostile) + "}]") + "}]}");
     },
     {"fields", "45480"},
     0,
     "     选项: " + kShown},
    {"sign-del names a hostile signer",
     [](testing::FakeService& svc) {
       svc.ok(kSignListRoute, pageData({R"({"id":7,"nickname":)" + jsonText(kHostile) + "}"}, 1));
       svc.ok(kSignDelRoute, "true");
     },
     {"sign-del", "45480", "7", "--confirm"},
     0,
     "  报名人: " + kShown},
    {"a refusal's message with escapes",
     [](testing::FakeService& svc) {
       svc.on(kDetailRoute, R"({"status":0,"msg":)" + jsonText(kHostile) + "}");
     },
     {"get", "45480"},
     1,
     "获取活动详情失败: " + kShown},
    {"a body that is not an envelope, with escapes",
     [](testing::FakeService& svc) { svc.on(kDetailRoute, kHostile, 502); },
     {"get", "45480"},
     1,
     "获取活动详情失败: 解析响应失败: " + kShown},
};

class ServiceTextShownTest : public ServiceTest, public ::testing::WithParamInterface<ShownCase> {
 protected:
  ServiceTextShownTest() { box.login(); }
};

TEST_P(ServiceTextShownTest, ShowsTheTextAndNeverTheOrders) {
  const ShownCase& c = GetParam();
  c.script(svc);
  RunResult r = brivon(c.args);
  ASSERT_EQ(r.status, c.status) << r.out << r.err;
  EXPECT_EQ(terminalOrders(r.out), std::vector<std::string>{}) << r.out;
  EXPECT_EQ(terminalOrders(r.err), std::vector<std::string>{}) << r.err;
  // The text is there to read, on one line of its own layout.
  const std::string& shownIn = c.status == 0 ? r.out : r.err;
  EXPECT_NE(shownIn.find("\n" + c.shownLine + "\n"), std::string::npos) << shownIn;
  EXPECT_EQ((r.out + r.err).find("\nnext"), std::string::npos);
  if (c.status == 1) {
    EXPECT_EQ(r.err.rfind("Error: " + c.shownLine + "\n", 0), 0u) << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, ServiceTextShownTest, ::testing::ValuesIn(kShownCases),
                         [](const ::testing::TestParamInfo<ShownCase>& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p) {
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return n;
                         });

// Output for programs and files keeps what the service sent.
class ServiceTextKeptTest : public SignupTest {
 protected:
  void scriptHostileSignups() {
    svc.ok(kDetailRoute, signupDetail(1));
    svc.ok(
        kSignListRoute,
        pageData({R"({"id":7,"nickname":"阿花",)" +
                  signInfo(R"([{"fieldName":"备注","value":)" + jsonText(kHostile) + "}]") + "}"},
                 1, R"([{"fieldName":"备注","type":1}])"));
  }
};

TEST_F(ServiceTextKeptTest, JsonOutputIsTheServiceDataAsSpelled) {
  svc.ok(kDetailRoute, kDetailWithHostileText);
  RunResult r = brivon({"get", "45480", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["activityDetail"]["name"], kHostile);
  // Escapes as the service spelled them, everything else raw.
  EXPECT_NE(r.out.find(jsonText(kHostile)), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(kStandIn), std::string::npos);
}

TEST_F(ServiceTextKeptTest, CsvExportToAFileKeepsEveryByte) {
  scriptHostileSignups();
  const std::string file = box.file("报名.csv").string();
  RunResult r = brivon({"signups", "45480", "--all", "--format", "csv", "-o", file});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string csv = box.readFile(file);
  EXPECT_NE(csv.find("\"" + kHostile + "\""), std::string::npos) << csv;
  EXPECT_EQ(csv.find(kStandIn), std::string::npos);
  EXPECT_EQ(terminalOrders(r.out), std::vector<std::string>{}) << r.out;
}

TEST_F(ServiceTextKeptTest, CsvExportToStdoutKeepsEveryByte) {
  scriptHostileSignups();
  RunResult r = brivon({"signups", "45480", "--all", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"" + kHostile + "\""), std::string::npos) << r.out;
}

TEST_F(ServiceTextKeptTest, JsonExportToAFileKeepsEveryByte) {
  scriptHostileSignups();
  const std::string file = box.file("报名.json").string();
  RunResult r = brivon({"signups", "45480", "--all", "--format", "json", "-o", file});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = box.readFile(file);
  EXPECT_NE(text.find("\xC2\x9B"
                      "31m\u202Eevil\u2066x"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find(kStandIn), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(text).at(0).at("备注"), kHostile) << text;
}

// A proxy's 4 MiB error page: the report echoes its first 512 bytes and its
// size, not the page.
TEST_F(ServiceTextKeptTest, AHugeBodyThatIsNotAnEnvelopeIsEchoedInPart) {
  const std::size_t size = std::size_t{4} << 20;
  std::string page = "\x1b[31m";
  page.resize(size, 'x');
  svc.on(kDetailRoute, page, 502);
  RunResult r = brivon({"get", "45480"});
  const std::string message = "获取活动详情失败: 解析响应失败: " + kStandIn + "[31m" +
                              std::string(507, 'x') + "…(共 4194304 字节)";
  expectFailure(r, message);
  EXPECT_LT(r.err.size(), 4096u);
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace brivon::e2e
