// redo in-process: the summary it prints, and its runs: the question and
// the stored request sent again.
#include "cmd/activity/redo.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/command_fixture.h"
#include "support/redo_record.h"

namespace brivon::cmd {
namespace {

constexpr const char* kHead = "\n  📋 用上次参数重新创建\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n";

std::string summaryOf(const std::string& record) {
  auto v = json::parse(record);
  EXPECT_TRUE(v.ok()) << record;
  std::ostringstream out;
  printRedoSummary(out, *v);
  return out.str();
}

struct SummaryCase {
  const char* label;
  std::string record;
  std::string body;  // what follows the heading
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SummaryCase. Failures then name the row by its label.
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.label; }

class RedoSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(RedoSummaryTest, Prints) {
  EXPECT_EQ(summaryOf(GetParam().record), kHead + GetParam().body);
}

// Missing and null values both print as <nil>. The activity type must be a number and is
// truncated, so 109.8 reads as 109, while the text "101" counts as unknown; a field's type is
// looser, and "2" as text still gives 单选. In ChargeItems the second element is a string: it is
// skipped but uses up its number, so the next item prints as 3. Field names are padded to 12
// characters plus one space: "phone" gets 7 + 1 spaces, and the 15-character name is not cut but
// keeps its single space.
INSTANTIATE_TEST_SUITE_P(
    Records, RedoSummaryTest,
    ::testing::Values(
        SummaryCase{"Empty", "{}",
                    "  活动名称:  <nil>\n  活动类型:  未知类型\n  活动时间:  <nil> ~ <nil>\n\n"},
        SummaryCase{"Type106IsGeneric",
                    R"({"name":"聚餐","activityType":106,"beginTime":"a","endTime":"b"})",
                    "  活动名称:  聚餐\n  活动类型:  通用brivon\n  活动时间:  a ~ b\n\n"},
        SummaryCase{"TypeTruncated", R"({"name":1e6,"activityType":109.8,"endTime":null})",
                    "  活动名称:  1e+06\n  活动类型:  打卡brivon\n  活动时间:  <nil> ~ <nil>\n\n"},
        SummaryCase{"TypeOutsideTableIsBlank", R"({"name":"x","activityType":107})",
                    "  活动名称:  x\n  活动类型:  \n  活动时间:  <nil> ~ <nil>\n\n"},
        SummaryCase{"TypeAsTextIsUnknown", R"({"name":"x","activityType":"101"})",
                    "  活动名称:  x\n  活动类型:  未知类型\n  活动时间:  <nil> ~ <nil>\n\n"},
        SummaryCase{
            "ChargeItems",
            R"({"activityType":101,"fmActivityChargeItemVOS":[)"
            R"({"itemName":"门票","unitPrice":9.9,"stock":1000000,"minBuyNum":1,"maxBuyNum":5},)"
            R"("skipped",{"itemName":"赠品","unitPrice":0}]})",
            "  活动名称:  <nil>\n  活动类型:  收费报名\n  活动时间:  <nil> ~ <nil>\n"
            "  收费项:\n"
            "    1. 门票  ¥9.9  库存:1e+06  购买:1~5\n"
            "    3. 赠品  ¥0  库存:<nil>  购买:<nil>~<nil>\n\n"},
        SummaryCase{"EmptyListsPrintNoHeading", R"({"fmActivityChargeItemVOS":[],"signList":[]})",
                    "  活动名称:  <nil>\n  活动类型:  未知类型\n  活动时间:  <nil> ~ <nil>\n\n"},
        // Numbering restarts per group; non-objects keep their number;
        // widths count characters; only the number 1 is required.
        SummaryCase{"Fields",
                    R"({"signList":[{"signListName":"A","signField":[)"
                    R"({"fieldName":"姓名","type":1,"isRequired":1},)"
                    R"({"fieldName":"phone","type":11,"isRequired":"1"},7,)"
                    R"({"fieldName":"上传","type":14,"isRequired":0},)"
                    R"({"fieldName":"非常长的一个填表项名称超过十二","type":"2"}]},)"
                    R"("notAGroup",{"signField":"notAList"},)"
                    R"({"signField":[{"type":13,"isRequired":1.0}]}]})",
                    "  活动名称:  <nil>\n  活动类型:  未知类型\n  活动时间:  <nil> ~ <nil>\n"
                    "  填表项:\n"
                    "    1. 姓名           (文本, 必填)\n"
                    "    2. phone        (手机号, 选填)\n"
                    "    4. 上传           (类型14, 选填)\n"
                    "    5. 非常长的一个填表项名称超过十二 (单选, 选填)\n"
                    "    1. <nil>        (数量, 必填)\n\n"},
        SummaryCase{"FieldWithoutType", R"({"signList":[{"signField":[{"fieldName":"x"}]}]})",
                    "  活动名称:  <nil>\n  活动类型:  未知类型\n  活动时间:  <nil> ~ <nil>\n"
                    "  填表项:\n    1. x            (类型<nil>, 选填)\n\n"}),
    [](const auto& info) { return std::string(info.param.label); });

using namespace testing::redoing;

constexpr const char* kDetailRoute = "POST /activity/activityDetail";
constexpr const char* kCreateRoute = "POST /activity/updateActivity";
constexpr const char* kFormRoute = "POST /activity/updateActivitySignList";
constexpr const char* kCodeRoute = "POST /activity/getActivityCode";

class RedoRun : public CommandFixture {
 protected:
  RedoRun() { login(); }

  // A created activity 45480 with key "key-1" whose code the service
  // refuses, so the sharing step ends with one warning.
  void scriptCreation() {
    scriptOk(kCreateRoute, "45480");
    scriptOk(kFormRoute, "true");
    scriptOk(kDetailRoute,
             R"({"activityDetail":{"id":45480,"activityKey":"key-1"},"signList":[]})");
    transport.on(kCodeRoute, 200, R"({"status":0,"msg":"无码","data":null})");
  }
  // The record as sent: compact, keys in byte order, without `id`.
  static std::string sentBody(const std::string& record, const std::string& name) {
    nlohmann::json v = nlohmann::json::parse(record);
    v.erase("id");
    v["name"] = name;
    return v.dump();
  }
};

TEST_F(RedoRun, ShowsTheSummaryThenSendsTheRecordWithoutItsId) {
  storeRecord(kRecord);
  scriptCreation();
  ASSERT_TRUE(run({"redo"}, "y\n").ok()) << err();
  const std::string shown = out();
  EXPECT_EQ(shown, kSummary + kQuestion + kCreated);
  EXPECT_EQ(only(kCreateRoute).body, sentBody(kRecord, "周末聚餐"));
  const std::string groups =
      R"([{"signField":[{"fieldName":"姓名","isRequired":1,"sort":0,"type":1},)"
      R"({"fieldName":"手机号","isRequired":0,"sort":1,"type":11}],"signListName":"报名信息"}])";
  EXPECT_EQ(only(kFormRoute).body, R"({"id":45480,"signList":)" + groups + "}");
  EXPECT_EQ(only(kCodeRoute).body.find(R"("activityId":"45480")"), 1u);
  // redo never rewrites the record.
  EXPECT_EQ(lastCreate(), kRecord);
}

TEST_F(RedoRun, NewNameIsSentButNotStored) {
  storeRecord(kRecord);
  scriptCreation();
  ASSERT_TRUE(run({"redo", "-n", "新名字"}, "\n").ok()) << err();
  const std::string renamedOut = out();
  EXPECT_EQ(renamedOut.find("  活动名称:  新名字\n"), kSummary.find("  活动名称:")) << renamedOut;
  EXPECT_EQ(lastCreate(), kRecord);

  ASSERT_TRUE(run({"redo"}).ok()) << err();  // no input at all: the default is yes
  auto sent = transport.to(kCreateRoute);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, sentBody(kRecord, "新名字"));
  EXPECT_EQ(sent[1].body, sentBody(kRecord, "周末聚餐"));
}

TEST_F(RedoRun, AnswersAreReadInOrderFromOneReader) {
  storeRecord(kRecord);
  ASSERT_TRUE(run({"redo"}, "ye\r\nNo\r\n").ok()) << err();
  const std::string shown = out();
  EXPECT_EQ(shown,
            kSummary + kQuestion + "  ⚠️  请输入 y 或 n\n" + kQuestion + "  已取消。\n");
  EXPECT_TRUE(transport.requests.empty());
}

TEST_F(RedoRun, RepeatsWhatCreateRemembered) {
  scriptCreation();
  ASSERT_TRUE(
      run({"create", "-n", "周末聚餐", "-b", "2026-05-27", "-e", "2026-06-01", "-f", "姓名"}).ok())
      << err();
  ASSERT_TRUE(run({"redo"}, "YES\n").ok()) << err();
  const std::string shown = out();
  auto sent = transport.to(kCreateRoute);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].body, sent[0].body);
  EXPECT_EQ(transport.to(kFormRoute).size(), 2u);
  EXPECT_EQ(shown.substr(0, shown.find(kQuestion)),
            "\n  📋 用上次参数重新创建\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n"
            "  活动名称:  周末聚餐\n  活动类型:  通用brivon\n"
            "  活动时间:  2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n"
            "  填表项:\n    1. 姓名           (文本, 必填)\n\n");
}

TEST_F(RedoRun, AnySignListValueMakesTheFormCall) {
  storeRecord(R"({"name":"x","signList":null})");
  scriptCreation();
  ASSERT_TRUE(run({"redo"}, "y\n").ok()) << err();
  const std::string shown = out();
  EXPECT_EQ(only(kFormRoute).body, R"({"id":45480,"signList":null})");
  EXPECT_EQ(only(kCreateRoute).body, R"({"name":"x","signList":null})");
}

}  // namespace
}  // namespace brivon::cmd
