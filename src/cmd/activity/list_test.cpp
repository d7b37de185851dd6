// list in-process: the line it parses, the request each line sends, and the
// page as shown in both forms of the answer.
#include "cmd/activity/list.h"

#include <optional>

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

constexpr const char* kListRoute = "POST /mine/getCreateList";
constexpr const char* kDivider = "  ─────────────────────────────────────────────\n";

class ListCommand : public CommandFixture {
 protected:
  ListCommand() { login(); }

  // Runs `list` with `args` against a service answering `data`.
  void listAnswered(const std::vector<std::string>& args, const std::string& data) {
    transport.reset();
    transport.on(kListRoute, 200, R"({"status":1,"msg":"ok","data":)" + data + "}");
    std::vector<std::string> line{"list"};
    line.insert(line.end(), args.begin(), args.end());
    Status s = run(line);
    ASSERT_TRUE(s.ok()) << s.message();
  }
};

TEST_F(ListCommand, ParsesTheLine) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    ListOptions options;
  } cases[] = {
      {.name = "defaults", .args = {"list"}, .options = {}},
      {.name = "every flag",
       .args = {"list", "-p", "2", "--size", "20", "-t", "2", "--status", "3", "--json"},
       .options = {.page = 2, .size = 20, .type = 2, .status = 3, .json = true}},
      {.name = "unchecked numbers and stray words",
       .args = {"list", "-p", "0", "-s", "0", "--status=-1", "extra", "words"},
       .options = {.page = 0, .size = 0, .status = -1}},
  };
  expectParses<ListOptions>(listCommand, cases);
}

// The flags go out as integers; a kind other than 2 lists what the user
// created, a state of 0 or less every state.
TEST_F(ListCommand, SendsTheFlagsAsIntegers) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string body;
    std::string title;
  } cases[] = {
      {.name = "defaults",
       .args = {},
       .body = R"({"pageNum":1,"pageSize":10,"recordType":1})",
       .title = "我创建的活动"},
      {.name = "joined",
       .args = {"-t", "2"},
       .body = R"({"pageNum":1,"pageSize":10,"recordType":4})",
       .title = "我参加的活动"},
      {.name = "type 3 is created",
       .args = {"--type", "3"},
       .body = R"({"pageNum":1,"pageSize":10,"recordType":1})",
       .title = "我创建的活动"},
      {.name = "type 0 is created",
       .args = {"-t", "0"},
       .body = R"({"pageNum":1,"pageSize":10,"recordType":1})",
       .title = "我创建的活动"},
      {.name = "status 0",
       .args = {"--status", "0"},
       .body = R"({"pageNum":1,"pageSize":10,"recordType":1})",
       .title = "我创建的活动"},
      {.name = "negative status",
       .args = {"--status=-1"},
       .body = R"({"pageNum":1,"pageSize":10,"recordType":1})",
       .title = "我创建的活动"},
      {.name = "status 1",
       .args = {"--status", "1"},
       .body = R"({"activeState":1,"pageNum":1,"pageSize":10,"recordType":1})",
       .title = "我创建的活动"},
      {.name = "page and size unchecked",
       .args = {"-p", "0", "-s", "0", "extra", "words"},
       .body = R"({"pageNum":0,"pageSize":0,"recordType":1})",
       .title = "我创建的活动"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listAnswered(c.args, "null");
    auto reqs = transport.to(kListRoute);
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].body, c.body);
    EXPECT_EQ(out(), "\n  " + c.title + " (共 0 条)\n" + kDivider + "  暂无活动\n\n");
  }
}

TEST_F(ListCommand, PrintsTheRowsOrNone) {
  struct Case {
    const char* name;
    std::string data;
    std::string heading;  // "(共 N 条)"
    std::string rows;     // what follows the divider
  } cases[] = {
      {.name = "null", .data = "null", .heading = "(共 0 条)", .rows = "  暂无活动\n\n"},
      {.name = "empty array", .data = "[]", .heading = "(共 0 条)", .rows = "  暂无活动\n\n"},
      {.name = "empty list with a total",
       .data = R"({"list":[],"total":5})",
       .heading = "(共 5 条)",
       .rows = "  暂无活动\n\n"},
      {.name = "a bare array counts its items",
       .data = R"([{"id":1,"name":"a","activity_type":200,"active_state":""},
                      {"id":2,"name":"b","activity_type":109,"active_state":"2"}])",
       .heading = "(共 2 条)",
       .rows = "  [状态] 类型200  ID: 1         a\n"
               "          ~   报名:0  浏览:0\n"
               "  [已结束] 打卡    ID: 2         b\n"
               "          ~   报名:0  浏览:0\n\n"},
      // Rows the quick way gives up on read the same through a document:
      // invalid UTF-8 is repaired, a repeated key's last value wins.
      {.name = "repaired text",
       .data = "{\"list\":[{\"id\":2,\"name\":\"b\xFF\",\"activity_type\":109,"
               "\"active_state\":\"2\"}],\"total\":1}",
       .heading = "(共 1 条)",
       .rows = "  [已结束] 打卡    ID: 2         b\uFFFD\n"
               "          ~   报名:0  浏览:0\n\n"},
      {.name = "a repeated key",
       .data = R"({"list":[{"id":9}],"total":7,"list":[{"id":2,"name":"b\u00e9",
                                "activity_type":109,"active_state":"2"}]})",
       .heading = "(共 7 条)",
       .rows = "  [已结束] 打卡    ID: 2         bé\n"
               "          ~   报名:0  浏览:0\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listAnswered({}, c.data);
    EXPECT_EQ(out(), "\n  我创建的活动 " + c.heading + "\n" + kDivider + c.rows);
  }
}

}  // namespace
}  // namespace brivon::cmd
