/*
 * Tests the sandbox's HTTP surface by handing requests straight to Service::handle, so no server
 * or port is involved. The fixture pairs a backend that confirms logins by itself with a service
 * on top of it, and login() walks the two login requests to get a token for the calls that need
 * one. Stubs, journal and reset are driven through the same admin paths a client would use. The
 * last two tests cover the state file and the QR image.
 */
#include "sandbox/service/service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sandbox/store/persist.h"
#include "sandbox/service/qr_png.h"
#include "support/temp_dir.h"

namespace brivon::sandbox {
namespace {

// The header name is lower case on purpose of the lookup: Service asks for "Access-Token", so each
// call with a token also relies on names being matched without regard to case.
HttpRequest post(const std::string& path, const std::string& body, const std::string& token = "") {
  HttpRequest r{"POST", path, "", {}, body};
  if (!token.empty()) r.headers.emplace_back("access-token", token);
  return r;
}

HttpRequest get(const std::string& path, const std::string& query = "") {
  return HttpRequest{"GET", path, query, {}, ""};
}

// Only for replies whose body is JSON; a page or a picture has no value to take.
json::Value envelope(const HttpReply& r) { return json::parse(r.body).value(); }

class ServiceTest : public ::testing::Test {
 protected:
  // One status request is enough, because the backend was built with automatic confirmation. Both
  // requests are journaled, so tests that count entries filter by path.
  std::string login() {
    const std::string key = envelope(svc.handle(post("/cli/login/qrcode", "")))["data"]["sceneKey"];
    return envelope(svc.handle(get("/cli/login/status", "key=" + key)))["data"]["token"];
  }

  // Must be declared before svc, which keeps a reference to it: members are built in this order
  // and destroyed in reverse.
  Backend backend{State{}, "", true};
  Service svc{backend, "http://127.0.0.1:9"};
};

TEST_F(ServiceTest, MalformedAndUnknownRequestsGetEnvelopes) {
  const std::string token = login();
  struct Case {
    HttpRequest req;
    // The HTTP status and the envelope's own status are checked apart, because they differ for bad
    // bodies: HTTP 200 with envelope status 0. A wrong method or path carries the same number in
    // both.
    int http;
    int status;
    const char* msg;
  } cases[] = {
      {post("/activity/activityDetail", "{not json", token), 200, 0, "请求体不是有效的JSON"},
      {post("/activity/activityDetail", "", token), 200, 0, "请求体不是有效的JSON"},
      {post("/activity/activityDetail", R"({"activityId":"45480"})", token), 200, 0,
       "参数类型错误: activityId 应为整数"},
      {get("/activity/activityDetail"), 405, 405, "请使用 POST 请求"},
      {post("/no/such/path", "{}", token), 404, 404, "接口不存在"},
      {get("/code/unknown.png"), 404, 404, "接口不存在"},
      {get("/cli/login/page", "key=%3Cscript%3E"), 404, 404, "接口不存在"},
  };
  for (const Case& c : cases) {
    HttpReply r = svc.handle(c.req);
    EXPECT_EQ(r.status, c.http) << c.req.path;
    json::Value e = envelope(r);
    EXPECT_EQ(e["status"], c.status) << c.req.path;
    EXPECT_EQ(e["msg"], c.msg) << c.req.path;
  }
}

TEST_F(ServiceTest, LoginPagesAndCodeImages) {
  const std::string key = envelope(svc.handle(post("/cli/login/qrcode", "")))["data"]["sceneKey"];
  HttpReply page = svc.handle(get("/cli/login/page", "key=" + key));
  EXPECT_NE(page.body.find("确认登录"), std::string::npos);
  EXPECT_NE(page.body.find("action=\"/cli/login/confirm\""), std::string::npos);
  HttpReply png = svc.handle(get("/cli/login/qr.png", "key=" + key));
  EXPECT_EQ(png.contentType, "image/png");
  // The eight bytes every PNG file begins with.
  EXPECT_EQ(png.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The page's own address gives the same picture to a client that asks
  // for one, and the page to any other.
  for (const char* accept : {"image/png, image/jpeg", "IMAGE/JPEG"}) {
    HttpRequest asImage = get("/cli/login/page", "key=" + key);
    asImage.headers.emplace_back("Accept", accept);
    HttpReply image = svc.handle(asImage);
    EXPECT_EQ(image.contentType, "image/png") << accept;
    EXPECT_EQ(image.body, png.body) << accept;
  }
  HttpRequest asPage = get("/cli/login/page", "key=" + key);
  asPage.headers.emplace_back("Accept", "text/html,application/xhtml+xml,*/*;q=0.8");
  EXPECT_EQ(svc.handle(asPage).body, page.body);
  HttpReply confirmed =
      svc.handle(post("/cli/login/confirm", "key=" + key + "&nickname=%E5%B0%8F+A"));
  EXPECT_EQ(confirmed.status, 200);
  const std::string token =
      envelope(svc.handle(get("/cli/login/status", "key=" + key)))["data"]["token"];
  HttpRequest info = get("/cli/user/info");
  info.headers.emplace_back("Access-Token", token);
  // The form's "%E5%B0%8F+A" decodes to the three bytes of 小, a space and "A".
  EXPECT_EQ(envelope(svc.handle(info))["data"]["nickname"], "小 A");

  // The reply is kept so that a failed creation shows its message when the next assertion fails.
  // The test counts on the first activity getting the id 45480.
  const std::string created = svc.handle(post("/activity/updateActivity",
                                              R"({"name":"a","beginTime":"2020-01-01 00:00:00",)"
                                              R"("endTime":"2099-01-01 00:00:00"})",
                                              token))
                                  .body;
  // The id is sent as a string here and accepted, whereas activityDetail refuses a string for the
  // same member.
  ASSERT_EQ(envelope(svc.handle(
                post("/activity/getActivityCode", R"({"activityId":"45480"})", token)))["status"],
            1)
      << created;
  const std::string code = envelope(svc.handle(
      post("/activity/getActivityCode", R"({"activityId":"45480"})", token)))["data"]["smallCode"];
  // smallCode has no leading slash; with one added it must be a path that the /code/ route serves.
  HttpReply image = svc.handle(get("/" + code));
  EXPECT_EQ(image.status, 200);
  EXPECT_EQ(image.contentType, "image/png");
}

TEST_F(ServiceTest, StubsTakePrecedenceAndTheJournalRecordsEveryRequest) {
  const std::string token = login();
  struct Case {
    const char* definition;
    int http;
    std::string body;
    bool drop;
    int delayMs;
  } cases[] = {
      {R"({"path":"/cli/user/info","envelope":{"status":0,"msg":"维护中"}})", 200,
       R"({"msg":"维护中","status":0})", false, 0},
      {R"({"path":"/cli/user/info","status":502,"body":"<html>bad gateway</html>"})", 502,
       "<html>bad gateway</html>", false, 0},
      {R"({"path":"/cli/user/info","fault":"drop"})", 200, "", true, 0},
      {R"({"path":"/cli/user/info","method":"GET","delayMs":1500,"body":"{}"})", 200, "{}", false,
       1500},
  };
  HttpRequest info = get("/cli/user/info");
  info.headers.emplace_back("Access-Token", token);
  // The stubs pile up on one path, as none is removed between cases, so each round also checks
  // that the newest one answers. The drop case has status 200 and no body, yet must not be taken
  // for a mere delay.
  for (const Case& c : cases) {
    ASSERT_EQ(svc.handle(post("/__admin/stubs", c.definition)).status, 200) << c.definition;
    HttpReply r = svc.handle(info);
    EXPECT_EQ(r.status, c.http) << c.definition;
    EXPECT_EQ(r.body, c.body) << c.definition;
    EXPECT_EQ(r.drop, c.drop) << c.definition;
    EXPECT_EQ(r.delayMs, c.delayMs) << c.definition;
  }
  // A stub for a number of answers gives way to the state afterwards; a
  // delay without a body delays the real answer.
  svc.handle(post("/__admin/reset", ""));
  // The reset reached the backend as well as the stubs and the journal, so the test logs in again
  // and replaces the old token.
  const std::string fresh = login();
  info.headers.back().second = fresh;
  // With "times" 1 the stub answers the first request, and the second one reaches the real user
  // info.
  svc.handle(post("/__admin/stubs", R"({"path":"/cli/user/info","status":500,"times":1})"));
  EXPECT_EQ(svc.handle(info).status, 500);
  EXPECT_EQ(envelope(svc.handle(info))["data"]["nickname"], kDefaultNickname);
  svc.handle(post("/__admin/stubs", R"({"path":"/cli/user/info","delayMs":10})"));
  HttpReply delayed = svc.handle(info);
  EXPECT_EQ(delayed.delayMs, 10);
  EXPECT_EQ(envelope(delayed)["data"]["nickname"], kDefaultNickname);

  json::Value journal = envelope(svc.handle(get("/__admin/requests", "path=/cli/user/info")));
  // The 500, the real answer and the delayed one. Earlier requests went with the reset, the login
  // has other paths, and admin requests are not recorded.
  ASSERT_EQ(journal["data"].size(), 3u);
  EXPECT_EQ(journal["data"][0]["status"], 500);
  EXPECT_EQ(journal["data"][0]["headers"]["Access-Token"], fresh);
  EXPECT_EQ(journal["data"][2]["method"], "GET");

  // In order: not an object, a path without its leading slash, a stub that says nothing about the
  // answer, an unknown fault, and a status below the accepted range.
  for (const char* bad : {"[]", R"({"path":"x","body":"{}"})", R"({"path":"/a"})",
                          R"({"path":"/a","fault":"reset"})", R"({"path":"/a","status":99})"}) {
    EXPECT_EQ(svc.handle(post("/__admin/stubs", bad)).status, 400) << bad;
  }
}

TEST_F(ServiceTest, JournalKeepsTheFirst64KiBOfLongBodiesAndResponses) {
  const std::string token = login();
  // 中 is three bytes: 64 KiB falls inside one, so the cut is a byte short.
  std::string longName;
  for (int i = 0; i < 40000; ++i) longName += "中";
  const std::string longBody = R"({"name":")" + longName + R"("})";
  ASSERT_GT(longBody.size(), Journal::kMaxKeptBytes);
  svc.handle(post("/activity/updateActivity", longBody, token));
  const std::string shortBody = R"({"activityId":45480})";
  svc.handle(post("/activity/activityDetail", shortBody, token));
  const std::string longAnswer(100000, 'x');
  // The content type must be exactly the sandbox's JSON type, or the journal would keep only a
  // size note. The body need not be valid JSON, since the journal goes by the type alone.
  svc.handle(post("/__admin/stubs",
                  R"({"path":"/cli/user/info","body":")" + longAnswer +
                      R"(","contentType":"application/json;charset=UTF-8"})"));
  svc.handle(get("/cli/user/info"));

  const json::Value answer = envelope(svc.handle(get("/__admin/requests", "path=/activity/")));
  // The journal's reply is pieced together from text, so the message and status after the data are
  // checked as well.
  EXPECT_EQ(answer["status"], 1);
  EXPECT_EQ(answer["msg"], "成功");
  const json::Value& data = answer["data"];
  ASSERT_EQ(data.size(), 2u);
  const std::string kept = data[0]["body"];
  // The opening {"name":" takes 9 bytes, and 21842 whole characters take 65526, which makes 65535;
  // one more character would end at 65538, past the limit of 65536.
  EXPECT_EQ(kept.size(), 65535u);
  EXPECT_EQ(kept, longBody.substr(0, 65535));
  // The size is that of the whole body before the cut: 9 + 120000 + 2 = 120011 bytes.
  EXPECT_EQ(data[0]["bodySize"], longBody.size());
  EXPECT_EQ(data[0]["bodyTruncated"], true);
  EXPECT_EQ(data[1]["body"], shortBody);
  EXPECT_EQ(data[1]["bodySize"], shortBody.size());
  EXPECT_EQ(data[1]["bodyTruncated"], false);
  EXPECT_EQ(data[1]["responseTruncated"], false);

  const json::Value info = envelope(svc.handle(get("/__admin/requests", "path=/cli/user")))["data"];
  ASSERT_EQ(info.size(), 1u);
  // One-byte characters fill the limit exactly, so nothing is lost to a character boundary here.
  EXPECT_EQ(info[0]["response"], longAnswer.substr(0, Journal::kMaxKeptBytes));
  EXPECT_EQ(info[0]["responseSize"], longAnswer.size());
  EXPECT_EQ(info[0]["responseTruncated"], true);
  EXPECT_EQ(info[0]["bodySize"], 0);
}

TEST(StateFile, SavedStateLoadsBackWhole) {
  brivon::testing::TempDir dir;
  const std::string path = (dir.path() / "state.json").string();
  {
    Backend b(State{}, path, true);
    Service svc(b, "http://x");
    const std::string key = envelope(svc.handle(post("/cli/login/qrcode", "")))["data"]["sceneKey"];
    const std::string token =
        envelope(svc.handle(get("/cli/login/status", "key=" + key)))["data"]["token"];
    // The field's content is JSON text inside a JSON string, so the round trip also covers nested
    // quotes and non-ASCII text.
    svc.handle(
        post("/activity/updateActivity",
             R"({"name":"a","beginTime":"2020-01-01 00:00:00","endTime":"2099-01-01 00:00:00",)"
             R"("signList":[{"signListName":"g","signField":[{"fieldName":"性别","type":2,)"
             R"("content":"[{\"maxNum\":-1,\"value\":\"男\"}]"}]}]})",
             token));
    svc.handle(post("/activity/sign", R"({"activityId":45480,"signInfo":"[]"})", token));
    const json::Value saved = b.snapshot();
    // Read while the backend is still alive: the file must be up to date after the last request,
    // not only once the backend is gone.
    auto loaded = loadState(path);
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    EXPECT_EQ(json::write(stateToJson(*loaded)), json::write(saved));
    // No temporary file may be left beside the data file after a save.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  }
  EXPECT_TRUE(loadState((dir.path() / "absent.json").string()).ok());
  // The unnamed stream closes at the end of the statement, so the text is on file before loadState
  // reads it. This document parses as JSON and must still be refused; the next one does not parse
  // at all.
  std::ofstream(path) << R"({"format":"brivon-sandbox/1","users":[]})";
  EXPECT_FALSE(loadState(path).ok());
  std::ofstream(path) << "{";
  EXPECT_FALSE(loadState(path).ok());
}

TEST(QrPng, ScalesTheCodeWithAQuietZone) {
  auto png = qrPng("hello", 2);
  ASSERT_TRUE(png.ok());
  ASSERT_GT(png->size(), 24u);
  // IHDR width: version 1 is 21 modules, plus 4 on each side, times 2.
  const auto* p = reinterpret_cast<const unsigned char*>(png->data());
  // The width is a big-endian number at byte 16, after the 8-byte signature and the chunk's 4-byte
  // length and 4-byte type; here it is 29 * 2 = 58. Unsigned bytes keep values above 127 from
  // turning negative in the shifts.
  EXPECT_EQ((p[16] << 24) | (p[17] << 16) | (p[18] << 8) | p[19], (21 + 8) * 2);
}

}  // namespace
}  // namespace brivon::sandbox
