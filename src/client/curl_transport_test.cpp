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

// A command's requests to one host, whatever their kind, share one
// connection.
TEST(CurlTransport, RequestsShareOneConnection) {
  FakeService svc;
  svc.ok("POST /a", "1");
  svc.ok("GET /b", "2");
  svc.on("GET /img", "png", 200);
  auto transport = makeCurlTransport();
  Client c(svc.url(), "app", "tok", *transport);
  ASSERT_TRUE(c.post("/a", json::Value{{"x", 1}}).ok());
  ASSERT_TRUE(c.get("/b").ok());
  ASSERT_TRUE(c.post("/a", std::nullopt).ok());
  auto image = transport->send(HttpRequest{"GET", svc.url() + "/img", {}, {}}, HttpLimits{});
  ASSERT_TRUE(image.ok()) << image.error().message;
  EXPECT_EQ(svc.requests().size(), 4u);
  EXPECT_EQ(svc.connections(), 1u);
  // The headers of one request never carry over to the next.
  EXPECT_FALSE(svc.to("GET /img")[0].has("Access-Token"));
  EXPECT_FALSE(svc.to("GET /b")[0].has("Content-Type"));
}

// A server that closes every connection after one answer, without saying
// so: each later request finds its connection gone and takes a new one,
// and none of them fails.
TEST(CurlTransport, ADroppedConnectionIsReplaced) {
  testing::RawServer raw(
      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 21\r\n\r\n"
      R"({"status":1,"data":7})");
  auto transport = makeCurlTransport();
  Client c(raw.url(), "a", "", *transport);
  for (int i = 0; i < 3; ++i) {
    auto r = c.get("/x");
    ASSERT_TRUE(r.ok()) << i << ": " << r.message();
    EXPECT_EQ(r->Data, "7");
  }
  EXPECT_EQ(raw.connections(), 3);
}

// Requests sent together: at most `inFlight` under way, each result told
// once under its request's index whatever order the answers come in, each
// request failing or redirected on its own.
TEST(CurlTransport, SendAllKeepsTheOrderAndTheLimit) {
  FakeService svc;
  for (int i = 0; i < 5; ++i) {
    svc.on("GET /p" + std::to_string(i),
           testing::ScriptedResponse{200, "page " + std::to_string(i), "text/plain",
                                     std::chrono::milliseconds(250 - 50 * i)});
  }
  svc.redirect("GET /moved", 302, "/p4");
  auto transport = makeCurlTransport();
  std::vector<HttpRequest> reqs;
  for (int i = 0; i < 5; ++i) reqs.push_back({"GET", svc.url() + "/p" + std::to_string(i), {}, {}});
  reqs.push_back({"GET", "nowhere/p9", {}, {}});
  reqs.push_back({"GET", svc.url() + "/moved", {}, {}});
  std::vector<std::optional<HttpResult>> told(reqs.size());
  transport->sendAll(reqs, HttpLimits{}, 3, [&](std::size_t i, HttpResult r) {
    ASSERT_LT(i, told.size());
    EXPECT_FALSE(told[i].has_value()) << "told twice of " << i;
    told[i] = std::move(r);
  });
  std::vector<HttpResult> got;
  for (std::size_t i = 0; i < told.size(); ++i) {
    ASSERT_TRUE(told[i].has_value()) << "never told of " << i;
    got.push_back(std::move(*told[i]));
  }
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(got[static_cast<std::size_t>(i)].ok()) << i;
    EXPECT_EQ(got[static_cast<std::size_t>(i)].response().body, "page " + std::to_string(i));
  }
  ASSERT_FALSE(got[5].ok());
  EXPECT_EQ(got[5].error().kind, HttpFailure::BadRequest);
  ASSERT_TRUE(got[6].ok()) << got[6].error().message;
  EXPECT_EQ(got[6].response().body, "page 4");
  EXPECT_EQ(svc.peakInFlight(), 3);
  EXPECT_LE(svc.connections(), 3u);
}

}  // namespace
}  // namespace brivon::client
