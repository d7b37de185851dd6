/*
 * Runs the api command through the fixture's command line against a fake transport. The tests look
 * at three sides: the request the transport recorded, the returned Status, and the text printed.
 * One table covers requests that go out, another those refused before sending, and the rest cover
 * the order of the checks, output with and without --raw, and failures reported by the service or
 * the connection.
 */
#include "cmd/raw/api.h"

#include <fstream>

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

class ApiCommand : public CommandFixture {
 protected:
  // Writes in binary so that the bytes match the literal on every platform, and returns the path
  // for use as a flag value.
  std::string file(const std::string& name, const std::string& content) {
    const std::string path = (dir() / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  static std::string header(const client::HttpRequest& r, const std::string& name) {
    for (const auto& [n, v] : r.headers) {
      if (n == name) return v;
    }
    // A visible marker instead of an empty string, so that a missing header can be expected by
    // name and is not confused with an empty one.
    return "<none>";
  }
};

// What goes out for each way of asking: method, address, body and the
// Content-Type a POST carries, with the login's headers.
TEST_F(ApiCommand, SendsTheRequestAsAsked) {
  // The odd spacing and the final line feed would be lost if the body were parsed and written
  // again; the --input row expects them unchanged.
  const std::string body = file("body.json", "{ \"activityId\" : 45480 }\n");
  const std::string note = file("note.txt", "第一行\n第二行");
  // Input is what standard input delivers; only the "--input -" row uses it. There the final line
  // feed is missing from the expected body, because input is read by lines. Keys of a built body
  // appear sorted, so "name" precedes "pageNum" whatever the order of the flags.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string method;
    std::string url;
    std::string body;
  } cases[] = {
      {"no fields: GET", {"/cli/user/info"}, "", "GET", "/cli/user/info", ""},
      {"fields: POST",
       {"/mine/getCreateList", "-F", "pageNum=1", "-F", "pageSize=20", "-f", "name=周末"},
       "",
       "POST",
       "/mine/getCreateList",
       R"({"name":"周末","pageNum":1,"pageSize":20})"},
      {"typed and nested",
       {"/x", "-F", "a.b=true", "-F", "a.c=null", "-F", "n=-1.5e1", "-f", "s=12", "-F", "t=007"},
       "",
       "POST",
       "/x",
       R"({"a":{"b":true,"c":null},"n":-15,"s":"12","t":"007"})"},
      {"@file", {"/x", "-F", "note=@" + note}, "", "POST", "/x", R"({"note":"第一行\n第二行"})"},
      {"GET fields: the query",
       {"-X", "GET", "/cli/login/status", "-f", "key=a b&c", "-F", "n=1"},
       "",
       "GET",
       "/cli/login/status?key=a%20b%26c&n=1",
       ""},
      {"GET fields after a query", {"/x?a=1", "--method=get", "-f", "b=2"}, "", "GET", "/x?a=1&b=2", ""},
      {"POST without fields: no body", {"-X", "post", "/cli/login/qrcode"}, "", "POST",
       "/cli/login/qrcode", ""},
      {"--input: the bytes as they are", {"/activity/activityDetail", "--input", body}, "", "POST",
       "/activity/activityDetail", "{ \"activityId\" : 45480 }\n"},
      {"--input -", {"/x", "--input", "-"}, "{\"a\":\n [1, 2]}\n", "POST", "/x", "{\"a\":\n [1, 2]}"},
  };
  login("tok");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row with no routes and no recorded requests, so the count of one below belongs
    // to this row alone.
    transport = client::FakeTransport{};
    // The route includes the expected query, as in "GET /x?a=1&b=2".
    const std::string route = c.method + " " + c.url;
    transport.on(route, 200, R"({"status":1,"data":{}})");
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "api");
    Status s = run(args, c.input);
    ASSERT_TRUE(s.ok()) << s.message();
    ASSERT_EQ(transport.requests.size(), 1u);
    const client::HttpRequest& r = transport.requests[0];
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(r.url, std::string(kServer) + c.url);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(header(r, "Access-Token"), "tok");
    EXPECT_EQ(header(r, "Appid"), "wxapp");
    // A POST has the type even when its body is empty, as in the row without fields; a GET must
    // not have the header at all.
    EXPECT_EQ(header(r, "Content-Type"),
              c.method == "POST" ? "application/json;charset=UTF-8" : "<none>");
  }
}

// Everything the command refuses, it refuses before anything is sent.
TEST_F(ApiCommand, RefusesBeforeSending) {
  // Used in three rows. With -f or with GET the flag conflict is reported, not the broken JSON,
  // which shows that the flags are judged before the file is read.
  const std::string notJson = file("bad.json", "{\"a\":");
  const std::string missing = (dir() / "missing.json").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;  // a prefix where the system's words follow
  } cases[] = {
      {{"https://evil.test/cli/user/info"},
       "路径必须以 / 开头，不接受完整地址: https://evil.test/cli/user/info"},
      {{"cli/user/info"}, "路径必须以 / 开头，不接受完整地址: cli/user/info"},
      {{"/cli/user info"}, "路径不能含有空白或控制字符"},
      {{"/x\r\nHost: evil.test"}, "路径不能含有空白或控制字符"},
      {{"-X", "PUT", "/x"}, "--method 只能是 GET 或 POST: PUT"},
      {{"/x", "--input", notJson, "-f", "a=1"}, "--input 不能与 -f/-F 一起使用"},
      {{"/x", "--input", notJson, "-X", "GET"}, "--input 只能用于 POST 请求"},
      {{"/x", "--input", notJson}, "--input 的内容不是 JSON: "},
      {{"/x", "--input", missing}, "读取 --input 失败: open " + missing},
      {{"/x", "-f", "novalue"}, "字段须写成 key=value: novalue"},
      {{"/x", "-F", "a=1", "-F", "a=2"}, "字段 a 重复"},
      {{"/x", "-F", "a..b=1"}, "字段名无效: a..b"},
      {{"/x", "-F", "f=@" + missing}, "读取字段 f 的文件失败: open " + missing},
  };
  // Logged in, because without a login each row would end at that message and test nothing else.
  login();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "api");
    Status s = run(args);
    ASSERT_FALSE(s.ok());
    // A prefix, so rows whose message ends in words from the system or the parser can leave that
    // part out.
    EXPECT_TRUE(s.message().starts_with(c.message)) << s.message();
    // The rule under test: a refusal leaves no request behind, and no output either.
    EXPECT_TRUE(transport.requests.empty());
    EXPECT_EQ(out(), "");
  }
}

TEST_F(ApiCommand, NeedsALoginFirst) {
  // The path is one that would be refused as well, so the message shows that the login is looked
  // at first.
  Status s = run({"api", "https://evil.test/x"});
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "未登录，请先执行 brivon login");
  // With no path the argument rule refuses before the handler runs, so the login message does not
  // appear.
  EXPECT_EQ(run({"api"}).message(), "accepts 1 arg(s), received 0");
}

TEST_F(ApiCommand, PrintsTheDataOrTheAnswerAsItCame) {
  login();
  // U+202E would turn a terminal's line around; the data keeps it escaped
  // as it came.
  const std::string answer =
      "{\"status\":1,\"msg\":\"ok\",\"data\":{\"id\":7,\"name\":\"\xE2\x80\xAE\xE5\x91\xA8\","
      "\"list\":[1,2.50]}}";
  // This one answer serves all four runs below; only the flag and the terminal setting change.
  transport.on("GET /x", 200, answer);
  ASSERT_TRUE(run({"api", "/x"}).ok());
  // Indented, but with the service's key order and with 2.50 as sent; numbers read into doubles
  // would lose the final zero.
  EXPECT_EQ(out(),
            "{\n  \"id\": 7,\n  \"name\": \"\xE2\x80\xAE\xE5\x91\xA8\",\n  \"list\": [\n    1,\n"
            "    2.50\n  ]\n}\n");

  ASSERT_TRUE(run({"api", "/x", "--raw"}).ok());
  // Equal to the answer byte for byte, with no line feed added at the end.
  EXPECT_EQ(out(), answer);
  // On a terminal both forms escape what the terminal would obey: the same
  // data once parsed.
  stdoutIsTerminal = true;
  ASSERT_TRUE(run({"api", "/x", "--raw"}).ok());
  EXPECT_EQ(out(), "{\"status\":1,\"msg\":\"ok\",\"data\":{\"id\":7,\"name\":\"\\u202e\xE5\x91\xA8\","
                   "\"list\":[1,2.50]}}");
  ASSERT_TRUE(run({"api", "/x"}).ok());
  // Only the escaped name is looked for, since the layout was compared above.
  EXPECT_NE(out().find("\"name\": \"\\u202e\xE5\x91\xA8\""), std::string::npos) << out();
}

TEST_F(ApiCommand, ARefusalIsTheServiceMessageAlone) {
  login();
  // The HTTP status is 200, so the refusal can only come from status 0 in the envelope.
  transport.on("POST /activity/activityDetail", 200, R"({"status":0,"msg":"活动不存在"})");
  // Both forms must fail alike: --raw does not turn a refused answer into output.
  for (const char* raw : {"--raw=false", "--raw"}) {
    Status s = run({"api", "/activity/activityDetail", "-F", "activityId=1", raw});
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), "活动不存在");
    EXPECT_EQ(out(), "");
  }
  // Here no answer arrives at all, so the message has the command line's own prefix before the
  // transport's words.
  transport.fail("GET /y", client::HttpError{client::HttpFailure::Transport, "connection refused"});
  EXPECT_EQ(run({"api", "/y"}).message(), "请求失败: connection refused");
}

}  // namespace
}  // namespace brivon::cmd
