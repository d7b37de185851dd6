// redo through the real binary: the summary, the question, and the stored
// request sent again.
#include "support/e2e/activity_fixture.h"

namespace brivon::e2e {
namespace {

// A record left by an earlier update: it still has its `id`.
const std::string kRecord = R"({"id":777,"name":"周末聚餐","activityType":106,)"
                            R"("endTime":"2026-06-01 23:59:59",)"
                            R"("fmActivityChargeItemVOS":[{"itemName":"门票","unitPrice":9.9,)"
                            R"("stock":1000000,"minBuyNum":1,"maxBuyNum":5}],)"
                            R"("signList":[{"signListName":"报名信息","signField":[)"
                            R"({"fieldName":"姓名","type":1,"isRequired":1,"sort":0},)"
                            R"({"fieldName":"手机号","type":11,"isRequired":0,"sort":1}]}]})";

// Follows from kRecord: the missing begin time prints as <nil>, the stock of 1000000 as 1e+06 and
// the price as stored, without padding to two decimals. Field names are padded by characters, so
// 手机号 is followed by one space fewer than 姓名.
const std::string kSummary =
    "\n  📋 用上次参数重新创建\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n"
    "  活动名称:  周末聚餐\n  活动类型:  通用brivon\n"
    "  活动时间:  <nil> ~ 2026-06-01 23:59:59\n"
    "  收费项:\n    1. 门票  ¥9.9  库存:1e+06  购买:1~5\n"
    "  填表项:\n    1. 姓名           (文本, 必填)\n    2. 手机号          (手机号, 选填)\n\n";

constexpr const char* kQuestion = "    确认创建 [Y/n]: ";

// Includes the form line because kRecord has a `signList`.
const std::string kCreated =
    "\n\n  ✅ 活动创建成功!\n  活动ID: 45480\n  填表项设置成功\n  活动Key: key-1\n"
    "  ⚠️  获取小程序码失败: 无码\n\n";

class RedoTest : public ActivityTest {
 protected:
  void storeRecord(const std::string& record) {
    box.writeFile(box.configDir() / "last_create.json", record);
  }
  // The record as sent: compact, keys in byte order, without `id`.
  static std::string sentBody(const std::string& record, const std::string& name) {
    // Parsing and dumping sorts the keys and drops the spacing, which is the form the program
    // sends.
    nlohmann::json v = nlohmann::json::parse(record);
    // Does nothing when the record has no `id`.
    v.erase("id");
    v["name"] = name;
    return v.dump();
  }
};

TEST_F(RedoTest, ShowsTheSummaryThenSendsTheRecordWithoutItsId) {
  storeRecord(kRecord);
  scriptCreation();
  RunResult r = brivon({"redo"}, "y\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // An exact match, so the summary has to come before the question and nothing may be printed in
  // between.
  EXPECT_EQ(r.out, kSummary + kQuestion + kCreated);
  EXPECT_EQ(only(kCreateRoute).body, sentBody(kRecord, "周末聚餐"));
  const std::string groups =
      R"([{"signField":[{"fieldName":"姓名","isRequired":1,"sort":0,"type":1},)"
      R"({"fieldName":"手机号","isRequired":0,"sort":1,"type":11}],"signListName":"报名信息"}])";
  EXPECT_EQ(only(kFormRoute).body, R"({"id":45480,"signList":)" + groups + "}");
  // The ID is a quoted string here, but a number in the form request.
  EXPECT_EQ(only(kCodeRoute).body.find(R"("activityId":"45480")"), 1u);
  // redo never rewrites the record.
  EXPECT_EQ(lastCreate(), kRecord);
}

TEST_F(RedoTest, NewNameIsSentButNotStored) {
  storeRecord(kRecord);
  scriptCreation();
  RunResult renamed = brivon({"redo", "-n", "新名字"}, "\n");
  ASSERT_EQ(renamed.status, 0) << renamed.err;
  // The new name must stand at the same offset as the old one in kSummary, so it replaces that
  // line and is not added elsewhere.
  EXPECT_EQ(renamed.out.find("  活动名称:  新名字\n"), kSummary.find("  活动名称:")) << renamed.out;
  EXPECT_EQ(lastCreate(), kRecord);

  RunResult plain = brivon({"redo"});  // no input at all: the default is yes
  ASSERT_EQ(plain.status, 0) << plain.err;
  auto sent = svc.to(kCreateRoute);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, sentBody(kRecord, "新名字"));
  // The stored name comes back in the second run, so the override lasted for one run only.
  EXPECT_EQ(sent[1].body, sentBody(kRecord, "周末聚餐"));
}

// "ye" is not accepted as a yes, while "No" is a no whatever its case, and the carriage returns
// are dropped. If each question had a buffered reader of its own, the first could swallow both
// lines, and the second would meet the end of input and take its default, yes.
TEST_F(RedoTest, AnswersAreReadInOrderFromOneReader) {
  storeRecord(kRecord);
  RunResult r = brivon({"redo"}, "ye\r\nNo\r\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            kSummary + kQuestion + "  ⚠️  请输入 y 或 n\n" + kQuestion + "  已取消。\n");
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(RedoTest, RepeatsWhatCreateRemembered) {
  scriptCreation();
  ASSERT_EQ(
      brivon({"create", "-n", "周末聚餐", "-b", "2026-05-27", "-e", "2026-06-01", "-f", "姓名"})
          .status,
      0);
  RunResult r = brivon({"redo"}, "YES\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto sent = svc.to(kCreateRoute);
  ASSERT_EQ(sent.size(), 2u);
  // Equal as text: the record written by create leads to the same bytes as create itself sent.
  EXPECT_EQ(sent[1].body, sent[0].body);
  EXPECT_EQ(svc.to(kFormRoute).size(), 2u);
  // Cut at the question, as the rest is the creation report. A bare `-f` name became a required
  // text field.
  EXPECT_EQ(r.out.substr(0, r.out.find(kQuestion)),
            "\n  📋 用上次参数重新创建\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n"
            "  活动名称:  周末聚餐\n  活动类型:  通用brivon\n"
            "  活动时间:  2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n"
            "  填表项:\n    1. 姓名           (文本, 必填)\n\n");
}

// The presence of the key decides, not its value: even null leads to the form request and is
// passed on unchanged.
TEST_F(RedoTest, AnySignListValueMakesTheFormCall) {
  storeRecord(R"({"name":"x","signList":null})");
  scriptCreation();
  RunResult r = brivon({"redo"}, "y\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(only(kFormRoute).body, R"({"id":45480,"signList":null})");
  EXPECT_EQ(only(kCreateRoute).body, R"({"name":"x","signList":null})");
}

TEST_F(RedoTest, CreationFailureEndsTheCommand) {
  storeRecord(kRecord);
  svc.refuse(kCreateRoute, "名称重复");
  RunResult r = brivon({"redo"}, "y\n");
  EXPECT_EQ(r.status, 1);
  // The newline that closes the question is printed before the failure, and no part of the success
  // report follows it.
  EXPECT_EQ(r.out, kSummary + kQuestion + "\n");
  EXPECT_EQ(r.err.rfind("Error: 创建活动失败: 名称重复\n", 0), 0u) << r.err;
}

TEST_F(RedoTest, UnusableRecordsFail) {
  struct Case {
    const char* content;  // nullptr: no record
    std::vector<std::string> args;
    std::string message;  // exact, or the start when it ends in ": "
  };
  // Three of the contents are valid JSON but not objects, and "{" is cut short. null is tried with
  // `-n` because setting a member on a null JSON value would quietly turn it into an object and
  // hide the bad record.
  const Case cases[] = {
      {nullptr, {"redo"}, "没有找到上次创建记录，请先执行 brivon new 或 brivon create"},
      {"[1,2]", {"redo"}, "解析上次创建记录失败: "},
      {"null", {"redo", "-n", "新名字"}, "解析上次创建记录失败: "},
      {"\"x\"", {"redo", "-n", "新名字"}, "解析上次创建记录失败: "},
      {"{", {"redo"}, "解析上次创建记录失败: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "none");
    // Clears the previous case's record; removing a file that is not there is no error.
    std::filesystem::remove(box.configDir() / "last_create.json");
    if (c.content) storeRecord(c.content);
    RunResult r = brivon(c.args, "y\n");
    EXPECT_EQ(r.status, 1);
    // The record is checked before the summary, so nothing is shown and the waiting "y" is not
    // used.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Error: " + c.message, 0), 0u) << r.err;
    // Messages ending in ": " go on with details that are not fixed here, so only their start is
    // compared.
    if (!c.message.ends_with(": ")) {
      EXPECT_TRUE(r.err.ends_with("\n\n" + c.message + "\n")) << r.err;
    }
  }
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(RedoTest, LoginIsCheckedBeforeTheRecord) {
  std::filesystem::remove(box.configDir() / "config.json");
  RunResult r = brivon({"redo"});
  EXPECT_EQ(r.status, 1);
  // There is no record either, so getting this message and not the one about the missing record
  // proves the order of the checks.
  EXPECT_EQ(r.err.rfind("Error: 未登录，请先执行 brivon login\n", 0), 0u) << r.err;
}

}  // namespace
}  // namespace brivon::e2e
