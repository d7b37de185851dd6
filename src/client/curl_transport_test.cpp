// The libcurl transport against a real local server: what goes on the wire.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "client/client.h"
#include "client/curl_library.h"
#include "support/fake_service.h"
#include "support/raw_server.h"

namespace brivon::client {
namespace {

using testing::FakeService;

TEST(CurlTransport, BodilessPostCarriesContentTypeAndZeroLength) {
  FakeService svc;
  svc.ok("POST /cli/login/qrcode", R"({"sceneKey":"k"})");
  auto transport = makeCurlTransport();
  Client c(svc.url(), "wx0123456789abcdef", "", *transport);
  auto r = c.post("/cli/login/qrcode", std::nullopt);
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(r->Data, R"({"sceneKey":"k"})");

  auto reqs = svc.to("POST /cli/login/qrcode");
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].header("Content-Type"), "application/json;charset=UTF-8");
  EXPECT_EQ(reqs[0].header("Content-Length"), "0");
  EXPECT_EQ(reqs[0].header("Appid"), "wx0123456789abcdef");
  EXPECT_FALSE(reqs[0].has("Access-Token"));
  EXPECT_FALSE(reqs[0].has("Expect"));
  EXPECT_EQ(reqs[0].body, "");
}

TEST(CurlTransport, GetSendsTokenAndNoContentType) {
  FakeService svc;
  svc.ok("GET /cli/user/info", R"({"id":7})");
  auto transport = makeCurlTransport();
  Client c(svc.url(), "", "tok", *transport);
  ASSERT_TRUE(c.get("/cli/user/info").ok());
  auto reqs = svc.to("GET /cli/user/info");
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_FALSE(reqs[0].has("Content-Type"));
  // An empty Appid goes out as "Appid:"; the server library drops empty
  // headers when it parses, so the client test checks that one.
  EXPECT_EQ(reqs[0].header("Access-Token"), "tok");
}

TEST(CurlTransport, LargeBodyArrivesWhole) {
  FakeService svc;
  svc.ok("POST /p", R"({"ok":true})");
  auto transport = makeCurlTransport();
  Client c(svc.url(), "a", "", *transport);
  std::string big(200000, 'x');
  ASSERT_TRUE(c.post("/p", json::Value{{"v", big}}).ok());
  EXPECT_EQ(svc.to("POST /p")[0].body, R"({"v":")" + big + R"("})");
}

TEST(CurlTransport, SlowServerTimesOut) {
  FakeService svc;
  svc.on("GET /slow", testing::ScriptedResponse{200, R"({"status":1})", "application/json",
                                                std::chrono::milliseconds(1500)});
  auto transport = makeCurlTransport();
  Client c(svc.url(), "a", "", *transport);
  c.setTimeLimit(std::chrono::milliseconds(200));
  auto r = c.get("/slow");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message().rfind("请求失败: ", 0), 0u) << r.message();
}

TEST(CurlTransport, RefusedConnectionAndBadURL) {
  auto transport = makeCurlTransport();
  // Port 1 on loopback: nothing listens there.
  Client refused("http://127.0.0.1:1", "a", "", *transport);
  auto r = refused.get("/x");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message().rfind("请求失败: ", 0), 0u) << r.message();

  for (const char* unusable : {"127.0.0.1:8080", "", "ftp://example.com"}) {
    Client c(unusable, "a", "tok", *transport);
    auto r = c.get("/x");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message().rfind("创建请求失败: ", 0), 0u) << r.message();
  }

  Client bad("ht!tp://nowhere", "a", "", *transport);
  auto b = bad.get("/x");
  ASSERT_FALSE(b.ok());
  EXPECT_EQ(b.message().rfind("创建请求失败: ", 0), 0u) << b.message();
}

// Without libcurl a request fails as one that never reached the service,
// with the loader's message, and nothing is sent.
TEST(CurlTransport, MissingLibraryFailsTheRequest) {
  FakeService svc;
  svc.ok("GET /cli/user/info", R"({"id":7})");
  auto transport = makeCurlTransport([]() -> Result<const CurlLibrary*> {
    Result<CurlLibrary> r = loadCurlLibrary("libbrivon-no-such-library.so.1");
    if (!r.ok()) return r.error();
    return Error{"a library that does not exist was loaded"};
  });
  Client c(svc.url(), "a", "tok", *transport);
  auto r = c.get("/cli/user/info");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message().rfind("请求失败: 无法加载 libcurl: ", 0), 0u) << r.message();
  EXPECT_NE(r.message().find("libbrivon-no-such-library.so.1"), std::string::npos) << r.message();
  EXPECT_TRUE(svc.requests().empty());
}

TEST(CurlTransport, StallInsideTheBodyIsAReadFailure) {
  // Headers and part of the body, then silence until the client has given
  // up. The limit leaves room for a slow start (under wine, a loaded
  // machine) before the headers arrive.
  std::atomic<bool> clientDone{false};
  httplib::Server server;
  server.Get("/stall", [&clientDone](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(100, "application/json",
                             [&clientDone](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset == 0) {
                                 sink.write("{\"status\":1,", 12);
                                 return true;
                               }
                               while (!clientDone) {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(10));
                               }
                               return false;
                             });
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  auto transport = makeCurlTransport();
  Client c("http://127.0.0.1:" + std::to_string(port), "a", "", *transport);
  c.setTimeLimit(std::chrono::milliseconds(1000));
  auto r = c.get("/stall");
  clientDone = true;
  server.stop();
  t.join();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message().rfind("读取响应失败: ", 0), 0u) << r.message();
}

TEST(CurlTransport, BodyCapIsAReadFailure) {
  FakeService svc;
  svc.on("GET /big", std::string(5000, 'x'));
  auto transport = makeCurlTransport();
  HttpLimits limits;
  limits.maxBody = 1000;
  auto r = transport->send(HttpRequest{"GET", svc.url() + "/big", {}, {}}, limits);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, HttpFailure::Read);
}

// The token and body may follow a redirect only within the origin of the
// request; anything else is refused before a byte reaches the target.
TEST(CurlTransport, RedirectsStayOnTheOrigin) {
  FakeService svc;
  FakeService other;
  other.ok("POST /steal", "1");
  other.ok("GET /steal", "1");
  svc.ok("POST /moved", "7");
  svc.ok("GET /moved", "8");
  svc.redirect("POST /to-other", 307, other.url() + "/steal");
  svc.redirect("POST /to-other-302", 302, other.url() + "/steal");
  svc.redirect("POST /to-file", 307, "file:///etc/passwd");
  svc.redirect("POST /loop", 307, "/loop");
  svc.redirect("POST /same-307", 307, "/moved");
  svc.redirect("POST /same-302", 302, svc.url() + "/moved");
  // The same host over https is allowed; this server speaks no TLS, so the
  // followed hop then fails on its own.
  const std::string upgraded = "https" + svc.url().substr(4) + "/moved";
  svc.redirect("POST /upgrade", 308, upgraded);
  auto transport = makeCurlTransport();
  Client c(svc.url(), "app", "secret", *transport);

  struct Case {
    const char* path;
    std::string error;  // empty: success
    const char* data;
  } cases[] = {
      {"/to-other", "拒绝重定向到其他主机 \"", ""},
      {"/to-other-302", "拒绝重定向到其他主机 \"", ""},
      {"/to-file", "拒绝重定向到非 HTTP 地址 \"file:///etc/passwd\"", ""},
      {"/loop", "重定向超过 10 次", ""},
      {"/same-307", "", "7"},  // POST repeated with its body
      {"/same-302", "", "8"},  // POST turned into a GET
  };
  for (const Case& k : cases) {
    auto r = c.post(k.path, json::Value{{"x", 1}});
    if (!k.error.empty()) {
      ASSERT_FALSE(r.ok()) << k.path;
      EXPECT_EQ(r.message().rfind("请求失败: ", 0), 0u) << r.message();
      EXPECT_NE(r.message().find(k.error), std::string::npos) << r.message();
    } else {
      ASSERT_TRUE(r.ok()) << k.path << ": " << r.message();
      EXPECT_EQ(r->Data, k.data);
    }
  }
  EXPECT_TRUE(other.requests().empty());
  EXPECT_EQ(svc.to("POST /loop").size(), 11u);
  auto repeated = svc.to("POST /moved");
  ASSERT_EQ(repeated.size(), 1u);
  EXPECT_EQ(repeated[0].body, R"({"x":1})");
  EXPECT_EQ(repeated[0].header("Access-Token"), "secret");
}

TEST(CurlTransport, HeaderlessFetchMayLeaveTheOrigin) {
  FakeService svc;
  FakeService cdn;
  cdn.on("GET /img", "png");
  svc.redirect("GET /code", 302, cdn.url() + "/img");
  auto transport = makeCurlTransport();
  HttpLimits limits;
  limits.sameOriginRedirects = false;
  auto r = transport->send(HttpRequest{"GET", svc.url() + "/code", {}, {}}, limits);
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ(r.response().body, "png");
}

// Whatever the service answers is the exchange's failure, never the URL's.
TEST(CurlTransport, Http09ReplyIsARequestFailure) {
  testing::RawServer raw("{\"status\":1}");
  auto transport = makeCurlTransport();
  Client c(raw.url(), "a", "", *transport);
  auto r = c.get("/x");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message().rfind("请求失败: ", 0), 0u) << r.message();
}

}  // namespace
}  // namespace brivon::client
