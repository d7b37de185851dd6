// brivon(1) against the program: each situation its EXIT STATUS section
// names is run, and the program must end with the status under which the
// page lists it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

#if defined(BRIVON_MAN_PAGE) && defined(BRIVON_INSTANT_SLEEP)

// The EXIT STATUS section as status -> its text, from the troff source
// (".TP", "\fB<status>\fR", then the text up to the next item or section).
std::map<std::string, std::string> exitStatuses() {
  std::ifstream file(BRIVON_MAN_PAGE);
  std::stringstream page;
  page << file.rdbuf();
  const std::string text = page.str();
  std::map<std::string, std::string> statuses;
  std::size_t at = text.find(".SH \"EXIT STATUS\"\n");
  if (at == std::string::npos) return statuses;
  const std::size_t end = text.find("\n.SH ", at + 1);
  const std::string section = text.substr(at, end - at);
  const std::string item = ".TP\n\\fB";
  for (at = section.find(item); at != std::string::npos;) {
    const std::size_t termEnd = section.find("\\fR\n", at);
    const std::size_t next = section.find(item, termEnd);
    const std::string term = section.substr(at + item.size(), termEnd - at - item.size());
    statuses[term] = section.substr(
        termEnd + 4, next == std::string::npos ? std::string::npos : next - termEnd - 4);
    at = next;
  }
  return statuses;
}

class ManPageTest : public ServiceTest {};

TEST_F(ManPageTest, EveryNamedExitStatusIsTheProgramsOwn) {
  const std::map<std::string, std::string> statuses = exitStatuses();
  ASSERT_EQ(statuses.size(), 2u) << "no EXIT STATUS items in " << BRIVON_MAN_PAGE;

  // The situations the page names, and how to bring each one about.
  svc.ok("POST /cli/login/qrcode", R"({"sceneKey":"k","qrCodeUrl":"https://qr.example/t"})");
  svc.ok("GET /cli/login/status?key=k", R"({"status":"pending"})");
  struct Situation {
    std::string named;  // how the page names it
    std::vector<std::string> line;
  };
  const Situation situations[] = {
      {"登录超时", {"login"}}, {"logout", {"logout"}},  // nobody is logged in
  };
  box.env.push_back(std::string("LD_PRELOAD=") + BRIVON_INSTANT_SLEEP);
  for (const Situation& s : situations) {
    SCOPED_TRACE(s.named);
    std::string listedUnder;
    for (const auto& [status, text] : statuses) {
      if (text.find(s.named) != std::string::npos) listedUnder += status;
    }
    ASSERT_EQ(listedUnder.size(), 1u) << "named under: " << listedUnder;
    EXPECT_EQ(std::to_string(brivon(s.line).status), listedUnder);
  }
  // And the two plain meanings.
  EXPECT_EQ(brivon({"--version"}).status, 0);
  EXPECT_NE(statuses.at("0").find("命令完成"), std::string::npos);
  EXPECT_EQ(brivon({"get"}).status, 1);
  EXPECT_NE(statuses.at("1").find("命令失败"), std::string::npos);
}

#endif

}  // namespace
}  // namespace brivon::e2e
