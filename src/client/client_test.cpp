#include "client/client.h"

#include <gtest/gtest.h>

#include "client/fake_transport.h"

namespace brivon::client {
namespace {

struct EnvelopeCase {
  const char* body;
  bool ok;
  std::string error;  // the error message when !ok
  std::string data;   // raw data when ok
};

void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.body; }

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeTest, TurnsEveryOutcomeIntoOneResult) {
  const EnvelopeCase& c = GetParam();
  FakeTransport t;
  t.on("POST /x", 200, c.body);
  Client client("https://svc.example", "wx0123456789abcdef", "", t);
  auto r = client.post("/x", json::Value::object());
  ASSERT_EQ(r.ok(), c.ok) << (r.ok() ? r->Data : r.message());
  if (c.ok) {
    EXPECT_EQ(r->Data, c.data);
  } else {
    EXPECT_EQ(r.message(), c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, EnvelopeTest,
    ::testing::Values(
        EnvelopeCase{R"({"status":1})", true, "", ""},
        EnvelopeCase{R"({"status":1,"data":null})", true, "", "null"},
        EnvelopeCase{R"({"status":1,"msg":"ok","data": {"a" : [1, 2]} })", true, "",
                     R"({"a" : [1, 2]})"},
        EnvelopeCase{R"({"Status":1,"DATA":"x"})", true, "", R"("x")"},
        EnvelopeCase{R"({"status":1,"msg":null,"data":45480.0})", true, "", "45480.0"},
        EnvelopeCase{R"({"status":0,"msg":""})", false, "", ""},
        EnvelopeCase{R"({"status":2,"msg":"无权限"})", false, "无权限", ""},
        EnvelopeCase{R"({"status":"1"})", false, R"(解析响应失败: {"status":"1"})", ""},
        EnvelopeCase{R"({"status":1.0})", false, R"(解析响应失败: {"status":1.0})", ""},
        EnvelopeCase{R"({"status":1,"msg":5})", false, R"(解析响应失败: {"status":1,"msg":5})", ""},
        EnvelopeCase{"<html>502 Bad Gateway</html>", false,
                     "解析响应失败: <html>502 Bad Gateway</html>", ""},
        EnvelopeCase{"", false, "解析响应失败: ", ""}));

TEST(Client, HttpStatusIsNeverExamined) {
  FakeTransport t;
  t.on("POST /x", 500, R"({"status":1,"data":5})");
  Client client("https://svc.example", "app", "tok", t);
  auto r = client.post("/x", json::Value::object());
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->Data, "5");
}

TEST(Client, SendsTheServiceHeaders) {
  FakeTransport t;
  t.on("POST //p", 200, R"({"status":1})");
  t.on("GET /g?key=a b", 200, R"({"status":1})");
  Client anon("https://svc.example/", "", "", t);
  ASSERT_TRUE(anon.post("/p", std::nullopt).ok());
  Client authed("https://svc.example", "wxapp", "secret", t);
  ASSERT_TRUE(authed.get("/g?key=a b").ok());

  ASSERT_EQ(t.requests.size(), 2u);
  const HttpRequest& post = t.requests[0];
  EXPECT_EQ(post.url, "https://svc.example//p");  // no slash added or removed
  EXPECT_EQ(post.body, "");
  EXPECT_EQ(post.headers,
            (Headers{{"Content-Type", "application/json;charset=UTF-8"}, {"Appid", ""}}));
  const HttpRequest& get = t.requests[1];
  EXPECT_EQ(get.method, "GET");
  EXPECT_EQ(get.url, "https://svc.example/g?key=a b");
  EXPECT_EQ(get.headers, (Headers{{"Appid", "wxapp"}, {"Access-Token", "secret"}}));
  EXPECT_EQ(t.last_limits.total, std::chrono::seconds(30));
  EXPECT_EQ(t.last_limits.max_redirects, 10);
}

TEST(Client, BodyIsCompactWithSortedKeys) {
  FakeTransport t;
  t.on("POST /p", 200, R"({"status":1})");
  Client c("https://svc.example", "app", "", t);
  json::Value body = {{"scene", "id=1&st=see"}, {"activityId", 45480.0}, {"b", {1.5, true}}};
  ASSERT_TRUE(c.post("/p", body).ok());
  EXPECT_EQ(t.requests[0].body,
            R"({"activityId":45480,"b":[1.5,true],"scene":"id=1\u0026st=see"})");
}

TEST(Client, TransportFailuresGetTheirPrefix) {
  FakeTransport t;
  t.fail("POST /a", HttpError{HttpFailure::BadRequest, "bad url"});
  t.fail("POST /b", HttpError{HttpFailure::Transport, "connection refused"});
  t.fail("POST /c", HttpError{HttpFailure::Read, "short read"});
  Client c("https://svc.example", "app", "", t);
  EXPECT_EQ(c.post("/a", std::nullopt).message(), "创建请求失败: bad url");
  EXPECT_EQ(c.post("/b", std::nullopt).message(), "请求失败: connection refused");
  EXPECT_EQ(c.post("/c", std::nullopt).message(), "读取响应失败: short read");
}

}  // namespace
}  // namespace brivon::client
