/*
 * Drives the service client against a fake transport that answers by method and path and records
 * what was sent. The tests check both directions: how URL, headers and body are put together, and
 * how an answer or a transport failure becomes either envelope data or a single error message.
 * decodeEnvelope() is also tested directly, for the exact bytes it cuts out as data and for the
 * bodies it refuses.
 */
#include "client/client.h"

#include <gtest/gtest.h>

#include "support/fake_transport.h"

namespace brivon::client {
namespace {

struct EnvelopeCase {
  const char* body;
  bool ok;
  std::string error;  // the error message when !ok
  std::string data;   // raw data when ok
};

// GoogleTest finds this by argument-dependent lookup and names a parameter by its body.
void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.body; }

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeTest, TurnsEveryOutcomeIntoOneResult) {
  const EnvelopeCase& c = GetParam();
  // Declared before the client, which keeps a reference to it, so it is destroyed after the
  // client.
  FakeTransport t;
  t.on("POST /x", 200, c.body);
  Client client("https://svc.example", "wx0123456789abcdef", "", t);
  auto r = client.post("/x", json::Value::object());
  // The message picks by outcome because the data exists only on success and the error text only
  // on failure.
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
        EnvelopeCase{"", false, "解析响应失败: ", ""},
        // The service's words and a foreign body are shown as one line of
        // text: controls, C1 and bidi characters become U+FFFD.
        EnvelopeCase{R"({"status":0,"msg":"名额\u001b[2J已满\r\n\u009b\u202e"})", false,
                     "名额\uFFFD[2J已满\uFFFD\uFFFD\uFFFD\uFFFD", ""},
        EnvelopeCase{"<html>\n<body>\x1b]0;x\a", false,
                     "解析响应失败: <html>\uFFFD<body>\uFFFD]0;x\uFFFD", ""}));

// A proxy's error page can be megabytes: its start and its size are enough.
TEST(Client, LongBodyIsEchoedInPart) {
  // The limit counts bytes of the body as received, before unprintable characters are replaced. In
  // the fourth case the 3-byte character would fill offsets 511 to 513, so the echo stops at 511,
  // and the full size is 511+3+100 = 614. In the last case the escape sequence takes 4 bytes,
  // which leaves 508 of the 600 letters; the size given is 604. The suffix with the size appears
  // only when something was cut, so 512 bytes have none and 513 do.
  struct Case {
    std::string body;
    std::string error;
  } cases[] = {
      {std::string(512, '<'), "解析响应失败: " + std::string(512, '<')},
      {std::string(513, '<'), "解析响应失败: " + std::string(512, '<') + "…(共 513 字节)"},
      {std::string(4 << 20, '<'), "解析响应失败: " + std::string(512, '<') + "…(共 4194304 字节)"},
      // "汉" would end past byte 512: it is left off whole.
      {std::string(511, 'a') + "汉" + std::string(100, 'b'),
       "解析响应失败: " + std::string(511, 'a') + "…(共 614 字节)"},
      {"\x1b[2J" + std::string(600, 'b'),
       "解析响应失败: \uFFFD[2J" + std::string(508, 'b') + "…(共 604 字节)"},
  };
  for (const Case& c : cases) {
    FakeTransport t;
    t.on("POST /x", 502, c.body);
    Client client("https://svc.example", "app", "", t);
    // Labels the case by size, since one body is 4 MiB long.
    EXPECT_EQ(client.post("/x", std::nullopt).message(), c.error) << c.body.size();
  }
}

// Success depends on the envelope alone: status 1 inside an HTTP 500 is accepted. The HTTP status
// matters only after a refusal, where 401 can add the note about the token.
TEST(Client, HttpStatusIsNeverExamined) {
  FakeTransport t;
  t.on("POST /x", 500, R"({"status":1,"data":5})");
  Client client("https://svc.example", "app", "tok", t);
  auto r = client.post("/x", json::Value::object());
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->Data, "5");
}

// Base URL and path are joined as they stand, so a trailing slash meets a leading one and the
// request goes to "//p"; the space in the query is not encoded either.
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
  // Content-Type comes first because postRequest() adds it before prepare() appends the service's
  // headers. Appid is sent even when empty, whereas an empty token leaves out Access-Token.
  EXPECT_EQ(post.headers,
            (Headers{{"Content-Type", "application/json;charset=UTF-8"}, {"Appid", ""}}));
  const HttpRequest& get = t.requests[1];
  EXPECT_EQ(get.method, "GET");
  EXPECT_EQ(get.url, "https://svc.example/g?key=a b");
  EXPECT_EQ(get.headers, (Headers{{"Appid", "wxapp"}, {"Access-Token", "secret"}}));
  // Of these limits the client's constructor sets only maxBody, 64 << 20 = 67108864 bytes; the
  // others are the defaults of HttpLimits.
  EXPECT_EQ(t.last_limits.total, std::chrono::seconds(30));
  EXPECT_EQ(t.last_limits.maxRedirects, 10);
  EXPECT_EQ(t.last_limits.maxBody, std::size_t{64} << 20);
  EXPECT_TRUE(t.last_limits.sameOriginRedirects);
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

// Each kind of failure has its own prefix: the request could not be built, the exchange failed, or
// the response could not be read.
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

// A control character in a header value would split or cut the request on
// the wire: nothing is sent.
TEST(Client, RefusesHeaderValuesWithControlCharacters) {
  // The explicit length 9 keeps the NUL inside the token (3+1+5 characters); without it the string
  // would end at "tok". DEL and tab are refused like line breaks.
  struct Case {
    std::string appid;
    std::string token;
    const char* error;
  } cases[] = {
      {"app", "tok\r\nX-Injected: 1", "创建请求失败: 请求头 Access-Token 含有控制字符"},
      {"app", std::string("tok\0other", 9), "创建请求失败: 请求头 Access-Token 含有控制字符"},
      {"app", "tok\x7f", "创建请求失败: 请求头 Access-Token 含有控制字符"},
      {"app\nGET / HTTP/1.1", "", "创建请求失败: 请求头 Appid 含有控制字符"},
      {"app\t", "tok", "创建请求失败: 请求头 Appid 含有控制字符"},
  };
  // Both routes would answer successfully, so a request that slipped through would show up in
  // t.requests.
  FakeTransport t;
  t.on("POST /x", 200, R"({"status":1})");
  t.on("GET /x", 200, R"({"status":1})");
  for (const Case& c : cases) {
    Client client("https://svc.example", c.appid, c.token, t);
    EXPECT_EQ(client.post("/x", std::nullopt).message(), c.error);
    EXPECT_EQ(client.get("/x").message(), c.error);
  }
  EXPECT_TRUE(t.requests.empty());
}

// The data is handed on as the bytes it stands as, whichever way the
// envelope was read: the quick way, or through a document where the quick
// reader is not sure.
TEST(DecodeEnvelope, CutsTheDataOutAsReceived) {
  // Data keeps its inner spaces and malformed bytes, while Msg is decoded text: an unpaired
  // surrogate turns into U+FFFD, the bytes EF BF BD, and null into an empty string. Keys that
  // differ only in letter case count as the same key, so "Data" overrides the earlier "data".
  struct Case {
    std::string body;
    std::string data;
    std::string msg;
  } cases[] = {
      {R"({"status":1,"data":"周末聚餐","msg":"ok"})", R"("周末聚餐")", "ok"},
      {R"({"status":1,"data":{"a":[1, 2]}})", R"({"a":[1, 2]})", ""},
      {R"({"data":"x","status":1,"Data":"y"})", R"("y")", ""},  // repeated: the last wins
      {"{\"status\":1,\"data\":\"a\xFF\"}", "\"a\xFF\"", ""},  // repaired by the parser
      {"{\"status\":1,\"data\":{\"k\xFF\":[\"\xE5\x91\"]},\"msg\":\"ok\"}",
       "{\"k\xFF\":[\"\xE5\x91\"]}", "ok"},  // bad bytes in keys and cut characters
      {R"({"status":1,"msg":"\ud800","data":"x"})", R"("x")", "\xEF\xBF\xBD"},  // unpaired surrogate
      {R"({"STATUS":1,"MSG":null,"data" : [ 1 ] })", "[ 1 ]", ""},
  };
  for (const Case& c : cases) {
    auto r = decodeEnvelope(c.body);
    ASSERT_TRUE(r.ok()) << c.body << ": " << r.message();
    EXPECT_EQ(r->Data, c.data) << c.body;
    EXPECT_EQ(r->Status, 1) << c.body;
    EXPECT_EQ(r->Msg, c.msg) << c.body;
  }
}

TEST(DecodeEnvelope, RefusesWhatIsNoEnvelope) {
  // Builds arrays inside one another: nested(2) is "[[]]", two levels deep.
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
  };
  // 10000000000000000000 is above the int64 maximum of about 9.22e18, so the status cannot be
  // held. Text after the closing brace and an array around the envelope are refused as well, even
  // though a valid envelope is in there.
  for (const std::string& body : {
           std::string(R"({"status":1,"data":"x","msg":5})"),
           std::string(R"({"status":1,"data":"x"} trailing)"),
           std::string(R"({"status":10000000000000000000,"data":"x"})"),
           std::string(R"({"status":true})"),
           std::string("{\"status\":1,\"data\":{\"a\":\"x\x01y\"}}"),  // an unescaped control
           std::string(R"([{"status":1}])"),
           // The envelope is a level of its own: data 128 deep is 129 in all.
           R"({"status":1,"data":)" + nested(json::kMaxDepth) + "}",
       }) {
    EXPECT_FALSE(decodeEnvelope(body).ok()) << body;
  }
  // The other side of the depth limit: 127 levels of data plus the envelope make exactly 128,
  // which is still accepted.
  auto deepest = decodeEnvelope(R"({"status":1,"data":)" + nested(json::kMaxDepth - 1) + "}");
  ASSERT_TRUE(deepest.ok());
  EXPECT_EQ(deepest->Data, nested(json::kMaxDepth - 1));
  // A null body is an envelope with nothing in it: status 0, a refusal.
  auto empty = decodeEnvelope("null");
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty->Status, 0);
  EXPECT_EQ(empty->Data, "");
}

}  // namespace
}  // namespace brivon::client
