/*
 * Runs shareActivity against a scripted transport and checks the text it prints, the requests it
 * makes and the addresses it opens. ShareRun keeps those three records, and its one transport
 * serves both the code call and the image download, so their order can be checked. One test covers
 * answers that stop the step before the poster, the other an answer that reaches it.
 */
#include "cmd/shared/share.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/fake_transport.h"

namespace brivon::cmd {
namespace {

// Routes name the method and path without the host, so one fake transport can answer for both the
// service and the image host.
const char* const kCodeRoute = "POST /activity/getActivityCode";

// One sharing step of activity 45480 against a scripted transport, with
// what it wrote and what it opened.
struct ShareRun {
  client::FakeTransport transport;
  std::ostringstream out;
  std::vector<std::string> opened;

  poster::SharedCode share() {
    client::Client client("http://svc", "wx123", "tok", transport);
    // The opener given to env only records its target, so no viewer starts; it captures this,
    // which outlives the local env.
    poster::ShareEnv env{
        out,
        poster::PosterEnv{transport, std::vector<platform::FontCandidate>{}, ::testing::TempDir()},
        "https://img.test/", [this](const std::string& target) { opened.push_back(target); }};
    return shareActivity(client, 45480, "周末聚餐", env);
  }
};

// The code call and what its answer means: every answer that names no code
// is one warning, nothing is downloaded and nothing opens; one that names a
// code hands its address on to the poster.
TEST(ShareActivity, ProblemsBeforeTheImageAreOneWarningAndNothingOpens) {
  struct Case {
    const char* name;
    std::optional<std::string> body;  // nullopt: the exchange itself fails
    std::string want;
  } cases[] = {
      {"refused", R"({"status":0,"msg":"活动不存在"})",
       "  ⚠️  获取小程序码失败: 活动不存在\n"},
      {"transport", std::nullopt,
       "  ⚠️  获取小程序码失败: 请求失败: Connection refused\n"},
      {"data absent", R"({"status":1})", "  ⚠️  解析小程序码数据失败\n"},
      {"data array", R"({"status":1,"data":["qr.png"]})",
       "  ⚠️  解析小程序码数据失败\n"},
      {"data string", R"({"status":1,"data":"qr.png"})",
       "  ⚠️  解析小程序码数据失败\n"},
      {"data null", R"({"status":1,"data":null})", "  ⚠️  小程序码为空\n"},
      {"no smallCode", R"({"status":1,"data":{"code":"qr.png"}})",
       "  ⚠️  小程序码为空\n"},
      {"key case differs", R"({"status":1,"data":{"smallcode":"qr.png"}})",
       "  ⚠️  小程序码为空\n"},
      {"number", R"({"status":1,"data":{"smallCode":5}})", "  ⚠️  小程序码为空\n"},
      {"empty", R"({"status":1,"data":{"smallCode":""}})", "  ⚠️  小程序码为空\n"},
  };
  for (const auto& c : cases) {
    // A fresh run per case keeps output, requests and opened addresses from carrying over into the
    // next.
    ShareRun run;
    if (c.body) {
      run.transport.on(kCodeRoute, 200, *c.body);
    } else {
      run.transport.fail(kCodeRoute, {client::HttpFailure::Transport, "Connection refused"});
    }
    const poster::SharedCode shared = run.share();
    EXPECT_EQ(run.out.str(), c.want) << c.name;
    // The one request is the code call itself, which is recorded even when the exchange fails; a
    // second would mean an image download.
    EXPECT_EQ(run.transport.requests.size(), 1u) << c.name;
    EXPECT_TRUE(run.opened.empty()) << c.name;
    EXPECT_EQ(shared.codeURL, std::nullopt) << c.name;
    EXPECT_EQ(shared.posterPath, std::nullopt) << c.name;
  }
}

TEST(ShareActivity, HandsTheNamedCodeToThePoster) {
  ShareRun run;
  run.transport.on(kCodeRoute, 200,
                   R"({"status":1,"msg":"ok","data":{"smallCode":"qr/45480.png"}})");
  // The image answers 404, so no poster is made and the step falls back to opening the code's
  // address.
  run.transport.on("GET /qr/45480.png", 404, "");
  const poster::SharedCode shared = run.share();
  EXPECT_EQ(run.out.str(),
            "  小程序码: https://img.test/qr/45480.png\n"
            "  ⚠️  生成海报失败: 下载二维码失败: HTTP 404，直接打开二维码\n");
  EXPECT_EQ(run.opened, std::vector<std::string>{"https://img.test/qr/45480.png"});
  // The address is returned even though the poster failed; it is the image base, which ends in a
  // slash, followed by the smallCode path.
  EXPECT_EQ(shared.codeURL, std::optional<std::string>("https://img.test/qr/45480.png"));
  ASSERT_EQ(run.transport.requests.size(), 2u);
  EXPECT_EQ(run.transport.requests[0].url, "http://svc/activity/getActivityCode");
  EXPECT_EQ(run.transport.requests[1].url, "https://img.test/qr/45480.png");
}

}  // namespace
}  // namespace brivon::cmd
