// The activity list through the real binary: request bodies, both shapes
// of the answer, the exact layout, and the failures.
#include <gtest/gtest.h>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

constexpr const char* kListRoute = "POST /mine/getCreateList";
// Ends with its newline, so expected texts append the first row directly.
constexpr const char* kDivider = "  ─────────────────────────────────────────────\n";

class ListCommandTest : public ServiceTest {
 protected:
  // Logs in for all tests built on this fixture; the one about a missing login uses a separate
  // FreshHome instead.
  ListCommandTest() { box.login(); }
};

struct BodyCase {
  const char* name;
  std::vector<std::string> args;
  // The exact JSON text sent, compared as a string, so key order counts: activeState comes before
  // pageNum when present.
  std::string body;
  std::string title;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the logged-in fixture. The shape tests have their own class because a
// class can carry just one parameter type.
class ListBodyTest : public ListCommandTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(ListBodyTest, SendsTheFlagsAsIntegers) {
  const BodyCase& c = GetParam();
  // Empty data keeps the output the same in all cases except the title, so the test can compare it
  // whole.
  svc.ok(kListRoute, "null");
  std::vector<std::string> args{"list"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  RunResult r = brivon(args);
  ASSERT_EQ(r.status, 0) << r.err;
  auto reqs = svc.to(kListRoute);
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].body, c.body);
  EXPECT_EQ(r.out, "\n  " + c.title + " (共 0 条)\n" + kDivider + "  暂无活动\n\n");
}

// Type 2 alone gives recordType 4 and the joined title; 0 and 3 fall back to 1, as does no flag. A
// status of 0 or -1 leaves activeState out, while 1 sends it. Page and size go out unchecked, even
// as 0, and extra words are ignored.
INSTANTIATE_TEST_SUITE_P(
    Flags, ListBodyTest,
    ::testing::Values(
        BodyCase{"Defaults", {}, R"({"pageNum":1,"pageSize":10,"recordType":1})", "我创建的活动"},
        BodyCase{
            "Joined", {"-t", "2"}, R"({"pageNum":1,"pageSize":10,"recordType":4})", "我参加的活动"},
        BodyCase{"TypeThreeIsCreated",
                 {"--type", "3"},
                 R"({"pageNum":1,"pageSize":10,"recordType":1})",
                 "我创建的活动"},
        BodyCase{"TypeZeroIsCreated",
                 {"-t", "0"},
                 R"({"pageNum":1,"pageSize":10,"recordType":1})",
                 "我创建的活动"},
        BodyCase{"StatusZero",
                 {"--status", "0"},
                 R"({"pageNum":1,"pageSize":10,"recordType":1})",
                 "我创建的活动"},
        BodyCase{"StatusNegative",
                 {"--status=-1"},
                 R"({"pageNum":1,"pageSize":10,"recordType":1})",
                 "我创建的活动"},
        BodyCase{"StatusOne",
                 {"--status", "1"},
                 R"({"activeState":1,"pageNum":1,"pageSize":10,"recordType":1})",
                 "我创建的活动"},
        BodyCase{"PageAndSizeUnchecked",
                 {"-p", "0", "-s", "0", "extra", "words"},
                 R"({"pageNum":0,"pageSize":0,"recordType":1})",
                 "我创建的活动"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListCommandTest, ObjectFormShowsTheServiceTotalAndEveryRow) {
  // The rows cover different gaps: the first has an empty type name and an unknown key, the second
  // lacks the type name altogether, and the third brings its own. The total of 37 is far from the
  // three rows, so a heading that counted rows would fail.
  svc.ok(kListRoute, R"({"total":37,"list":[
    {"id":45480,"name":"周末聚餐","activity_key":"k1","activity_type":106,
     "begin_time":"2026-05-27 00:00:00","end_time":"2026-06-01 23:59:59","sign_num":12,
     "browse_num":340,"active_state":"3","add_time":"2026-05-01","activity_type_name":"","extra":1},
    {"id":123456789012,"name":"每日打卡","activity_type":109,"begin_time":"2026-06-01 00:00:00",
     "end_time":"2026-06-30 23:59:59","sign_num":0,"browse_num":5,"active_state":"1"},
    {"id":7,"name":"旧活动","activity_type":101,"activity_type_name":"收费报名",
     "begin_time":"b","end_time":"e","sign_num":1,"browse_num":2,"active_state":"4"}]})");
  RunResult r = brivon({"list"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The ID is padded to eight characters and followed by two spaces: 45480 gets five spaces in
  // all, while the twelve-digit ID gets just the two. The type is padded to four characters, not
  // bytes, so 打卡 gets four spaces and 收费报名 two. Type 106 without a name shows as brivon, and the
  // unknown state 4 as 状态4.
  EXPECT_EQ(r.out, std::string("\n  我创建的活动 (共 37 条)\n") + kDivider +
                       "  [进行中] brivon  ID: 45480     周末聚餐\n"
                       "         2026-05-27 00:00:00 ~ 2026-06-01 23:59:59  报名:12  浏览:340\n"
                       "  [未开始] 打卡    ID: 123456789012  每日打卡\n"
                       "         2026-06-01 00:00:00 ~ 2026-06-30 23:59:59  报名:0  浏览:5\n"
                       "  [状态4] 收费报名  ID: 7         旧活动\n"
                       "         b ~ e  报名:1  浏览:2\n"
                       "\n");
}

struct ShapeCase {
  const char* name;
  std::string data;
  std::string heading;  // "(共 N 条)"
  std::string rows;     // what follows the divider
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ListShapeTest : public ListCommandTest, public ::testing::WithParamInterface<ShapeCase> {};

// The command line stays the same and the data varies, so the heading and rows depend on the reply
// alone.
TEST_P(ListShapeTest, PrintsTheRowsOrNone) {
  const ShapeCase& c = GetParam();
  svc.ok(kListRoute, c.data);
  RunResult r = brivon({"list"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "\n  我创建的活动 " + c.heading + "\n" + kDivider + c.rows);
}

// A bare array has no total, so its items are counted: two rows give 2. With an object the total
// wins, even 5 over an empty list. Missing dates leave both sides of ~ blank, missing counts print
// 0, type 200 shows as 类型200 and an empty state as 状态. In RepeatedKey the row with id 9 disappears
// while the total stays 7.
INSTANTIATE_TEST_SUITE_P(
    Data, ListShapeTest,
    ::testing::Values(ShapeCase{"Null", "null", "(共 0 条)", "  暂无活动\n\n"},
                      ShapeCase{"EmptyArray", "[]", "(共 0 条)", "  暂无活动\n\n"},
                      ShapeCase{"EmptyListWithTotal", R"({"list":[],"total":5})", "(共 5 条)",
                                "  暂无活动\n\n"},
                      ShapeCase{"BareArrayCountsItsItems",
                                R"([{"id":1,"name":"a","activity_type":200,"active_state":""},
                      {"id":2,"name":"b","activity_type":109,"active_state":"2"}])",
                                "(共 2 条)",
                                "  [状态] 类型200  ID: 1         a\n"
                                "          ~   报名:0  浏览:0\n"
                                "  [已结束] 打卡    ID: 2         b\n"
                                "          ~   报名:0  浏览:0\n\n"},
                      // Rows the quick way gives up on read the same through a document:
                      // invalid UTF-8 is repaired, a repeated key's last value wins.
                      ShapeCase{"RepairedText",
                                "{\"list\":[{\"id\":2,\"name\":\"b\xFF\",\"activity_type\":109,"
                                "\"active_state\":\"2\"}],\"total\":1}",
                                "(共 1 条)",
                                "  [已结束] 打卡    ID: 2         b\uFFFD\n"
                                "          ~   报名:0  浏览:0\n\n"},
                      ShapeCase{"RepeatedKey",
                                R"({"list":[{"id":9}],"total":7,"list":[{"id":2,"name":"b\u00e9",
                                "activity_type":109,"active_state":"2"}]})",
                                "(共 7 条)",
                                "  [已结束] 打卡    ID: 2         bé\n"
                                "          ~   报名:0  浏览:0\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// active_state is a number here, where the readable rows above have a string, and that one field
// makes the whole list fail. Nothing is printed for the part that could be read.
TEST_F(ListCommandTest, UndecodableDataShowsTheObjectErrorAndTheRawData) {
  const std::string data = R"({"list":[{"id":1,"active_state":3}],"total":1})";
  svc.ok(kListRoute, data);
  RunResult r = brivon({"list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The reply's data is repeated unchanged at the end of the error, so the person can still see
  // what arrived.
  const std::string tail = "\n原始数据: " + data + "\n";
  // The start and the end are pinned exactly, but the decoder's own wording between them is
  // checked just for the words that matter.
  EXPECT_EQ(r.err.rfind("Error: 解析活动列表失败: ", 0), 0u) << r.err;
  // The first line names the decoding problem, not the bare-array attempt.
  EXPECT_NE(r.err.find("active_state"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("array"), std::string::npos) << r.err;
  EXPECT_TRUE(r.err.ends_with(tail)) << r.err;
}

TEST_F(ListCommandTest, RefusalIsWrapped) {
  svc.refuse(kListRoute, "服务繁忙");
  RunResult r = brivon({"list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The message appears twice: after "Error: " at the start and alone on the last line. The two
  // checks fix both ends and leave the text between them open.
  EXPECT_EQ(r.err.rfind("Error: 获取活动列表失败: 服务繁忙\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n获取活动列表失败: 服务繁忙\n")) << r.err;
}

TEST_F(ListCommandTest, NeedsALogin) {
  // A home with no stored login. The service's address is still given, so the request log below
  // can show that the command stopped before calling it.
  FreshHome fresh;
  RunResult r = fresh.run({"list", "--server", svc.url()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 未登录，请先执行 brivon login\n", 0), 0u) << r.err;
  EXPECT_TRUE(svc.requests().empty());
}

}  // namespace
}  // namespace brivon::e2e
