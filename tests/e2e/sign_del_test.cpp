// sign-del through the real binary: the search among the first 200
// records, the confirmation, the delete body and the failures.
#include "support/e2e/signup_fixture.h"

namespace brivon::e2e {
namespace {

using SignDelTest = SignupTest;

// The leading newline ends the question's line when one was asked, since piped input is not
// echoed; with --confirm it shows as a blank line after the summary. The order ID is fixed, so a
// case using this text has to delete order 123456.
const std::string kDeleted = "\n  已删除报名记录 (订单ID: 123456)\n\n";

// One run of the binary: args and input go in, records are what the list route serves, and out and
// body are the standard output and delete request expected.
struct DeleteCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::vector<std::string> records;
  // Compared with the whole of standard output, so a case that is asked has to spell out kQuestion
  // here, once for each time it is asked.
  std::string out;   // without the question
  std::string body;  // empty: nothing deleted
};

// GoogleTest finds this by argument-dependent lookup and labels a case by its name; without it the
// parameter would be printed as raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class SignDelCaseTest : public SignDelTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(SignDelCaseTest, FindsConfirmsAndDeletes) {
  const DeleteCase& c = GetParam();
  svc.ok(kSignListRoute, pageData(c.records, static_cast<long>(c.records.size())));
  svc.ok(kSignDelRoute, "true");
  RunResult r = brivon(c.args, c.input);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(bodies(kSignListRoute), std::vector<std::string>{listBody(1, 200)});
  // An empty body stands for no request at all, not for a request with an empty body: the expected
  // list then has no elements.
  EXPECT_EQ(bodies(kSignDelRoute),
            c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body});
  EXPECT_TRUE(svc.to(kDetailRoute).empty());
}

const std::string kQuestion = "    确认删除该报名记录 [Y/n]: ";
const std::string kNoAnswerNote = "  ⚠️  没有读到回答，已按取消处理；脚本中请加 --confirm 确认删除\n";

// The first case passes over id 1 and the bare 7, prefers nickname 阿花 to name 张三, and sends
// user_id "88" as the number 88; its lone newline takes the default yes. The argument +0123456 is
// read as 123456 and matches a string id. An empty user_id leaves userId out, while u-1 sends 0.
// In FirstMatchWins the first record has no user_id, so the 9 of the second must not reach the
// body. The answer maybe is rejected and the question repeated before n cancels.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignDelCaseTest,
    ::testing::Values(
        DeleteCase{"NumericIdWithUserAndAnEmptyAnswer",
                   {"sign-del", "45480", "123456"},
                   "\n",
                   {R"({"id":1,"nickname":"甲"})", "7",
                    R"({"id":123456,"nickname":"阿花","name":"张三","user_id":"88"})"},
                   "\n  活动: 45480  订单: 123456\n  报名人: 阿花\n" + kQuestion + kDeleted,
                   R"({"activityId":45480,"id":123456,"updateName":"CLI删除","userId":88})"},
        DeleteCase{"StringIdFoundByAPlusAndLeadingZeros",
                   {"sign-del", "45480", "+0123456", "--confirm"},
                   "",
                   {R"({"id":"123456","name":"张三","user_id":77})"},
                   "\n  活动: 45480  订单: 123456\n  报名人: 张三\n" + kDeleted,
                   R"({"activityId":45480,"id":123456,"updateName":"CLI删除","userId":77})"},
        DeleteCase{"NoSignerNoUserId",
                   {"sign-del", "45480", "123456", "--confirm"},
                   "",
                   {R"({"id":123456,"user_id":""})"},
                   "\n  活动: 45480  订单: 123456\n" + kDeleted,
                   R"({"activityId":45480,"id":123456,"updateName":"CLI删除"})"},
        DeleteCase{"UserIdThatIsNoNumberSendsZero",
                   {"sign-del", "45480", "123456", "--confirm"},
                   "",
                   {R"({"id":123456,"user_id":"u-1"})"},
                   "\n  活动: 45480  订单: 123456\n" + kDeleted,
                   R"({"activityId":45480,"id":123456,"updateName":"CLI删除","userId":0})"},
        DeleteCase{
            "FirstMatchWins",
            {"sign-del", "45480", "123456", "--confirm"},
            "",
            {R"({"id":123456,"nickname":"先"})", R"({"id":123456,"nickname":"后","user_id":"9"})"},
            "\n  活动: 45480  订单: 123456\n  报名人: 先\n" + kDeleted,
            R"({"activityId":45480,"id":123456,"updateName":"CLI删除"})"},
        DeleteCase{"DeclinedWithNo",
                   {"sign-del", "45480", "123456"},
                   "No\n",
                   {R"({"id":123456,"nickname":"阿花"})"},
                   "\n  活动: 45480  订单: 123456\n  报名人: 阿花\n" + kQuestion + "  已取消。\n\n",
                   ""},
        DeleteCase{"AskedAgainUntilAnswered",
                   {"sign-del", "45480", "123456"},
                   "maybe\nn\n",
                   {R"({"id":123456})"},
                   "\n  活动: 45480  订单: 123456\n" + kQuestion + "  ⚠️  请输入 y 或 n\n" +
                       kQuestion + "  已取消。\n\n",
                   ""}));

// Nobody there to answer (a script, stdin from /dev/null): the deletion
// is cancelled as if declined, with a note saying how a script confirms.
TEST_F(SignDelTest, WithoutAnAnswerNothingIsDeleted) {
  struct Case {
    const char* name;
    std::string input;
    std::string out;  // after the summary
    std::string err;
    bool deleted;
  };
  // Only the end of input adds the note on standard error; a lone newline is an answer. After
  // maybe the question is put again and the input then runs out, so kQuestion appears twice before
  // the cancellation.
  const Case cases[] = {
      {"input closed at once", "", kQuestion + "  已取消。\n\n", kNoAnswerNote, false},
      {"input ends after a rejected answer", "maybe\n",
       kQuestion + "  ⚠️  请输入 y 或 n\n" + kQuestion + "  已取消。\n\n", kNoAnswerNote, false},
      {"an empty line still means yes", "\n", kQuestion + kDeleted, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A service per case keeps the count of delete requests from carrying over; the login and
    // --server both point at its own address.
    testing::FakeService service;
    box.loginAt(service.url());
    service.ok(kSignListRoute, pageData({R"({"id":123456,"nickname":"阿花"})"}, 1));
    service.ok(kSignDelRoute, "true");
    RunResult r = box.run({"--server", service.url(), "sign-del", "45480", "123456"}, c.input);
    // Cancelling is not an error: the status is 0 whether or not the order was deleted.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "\n  活动: 45480  订单: 123456\n  报名人: 阿花\n" + c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(service.to(kSignDelRoute).size(), c.deleted ? 1u : 0u);
  }
}

TEST_F(SignDelTest, SearchesOnlyTheFirst200Records) {
  // Ids 1 to 200 fill the searched range without a match, and the wanted order stands in the 201st
  // place, so finding it would mean the limit was ignored.
  std::vector<std::string> records;
  for (int i = 1; i <= 200; ++i) records.push_back(R"({"id":)" + std::to_string(i) + "}");
  records.push_back(R"({"id":123456})");  // a service that sends more than asked
  svc.ok(kSignListRoute, pageData(records, 201));
  RunResult r = brivon({"sign-del", "45480", "123456", "--confirm"});
  expectFailure(r, "未找到订单 123456，请先用 brivon signups 45480 查看订单ID");
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(svc.to(kSignDelRoute).empty());
}

TEST_F(SignDelTest, ReportsEachFailureWithItsMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string list;  // envelope body; empty: no call expected
    std::string del;
    std::string out;
    std::string message;
  };
  // One record with id 5 and no signer, so a search for 5 succeeds, one for 6 fails, and the
  // summary has no 报名人 line.
  const std::string found = R"({"status":1,"data":)" + pageData({R"({"id":5})"}, 1) + "}";
  const Case cases[] = {
      {"order ID not a number", {"45480", "12x"}, "", "", "", "订单ID必须是数字"},
      {"activity ID not a number", {"abc", "1"}, "", "", "", "活动ID必须是数字"},
      {"list refused",
       {"45480", "5"},
       R"({"status":0,"msg":"无权查看"})",
       "",
       "",
       "获取报名列表失败: 无权查看"},
      {"list unreadable",
       {"45480", "5"},
       R"({"status":1,"data":[]})",
       "",
       "",
       "解析报名列表失败: json: cannot unmarshal array into value of type SignListPage"},
      {"not found",
       {"45480", "6"},
       found,
       "",
       "",
       "未找到订单 6，请先用 brivon signups 45480 查看订单ID"},
      {"delete refused",
       {"45480", "5", "--confirm"},
       found,
       R"({"status":0,"msg":"已退款"})",
       "\n  活动: 45480  订单: 5\n",
       "删除报名记录失败: 已退款"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService service;
    box.loginAt(service.url());
    // on takes the whole envelope, status included, where ok is given only the data; the refusals
    // here need status 0.
    if (!c.list.empty()) service.on(kSignListRoute, c.list);
    if (!c.del.empty()) service.on(kSignDelRoute, c.del);
    std::vector<std::string> args{"--server", service.url(), "sign-del"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = box.run(args);
    EXPECT_EQ(r.out, c.out);
    expectFailure(r, c.message);
    // A malformed ID must be refused before the service is contacted at all.
    if (c.list.empty()) {
      EXPECT_TRUE(service.requests().empty());
    }
  }
  expectFailure(brivon({"sign-del", "45480"}), "accepts 2 arg(s), received 1");
}

}  // namespace
}  // namespace brivon::e2e
