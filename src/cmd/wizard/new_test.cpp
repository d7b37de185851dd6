// new driven in process: piped answers reach the questions in order, and
// each kind of activity goes out as exactly the request it should. Where
// the day matters, the smart dates and the monthly clock-in day come from
// the fixture's fixed clock.
#include "cmd/wizard/new.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/command_fixture.h"
#include "support/new_answers.h"

namespace brivon::cmd {
namespace {

// Checks single members of the request with the project's own JSON type; the comparisons of whole
// requests and whole screens are in the dialogue namespace below.
class NewCommandTest : public CommandFixture {
 protected:
  // Replies for the four routes a creation may call. The create route gives the id, the detail
  // route the activity key, and the code route refuses with status 0, which must not turn the
  // command into a failure.
  void scriptCreation() {
    transport.on("POST /activity/updateActivity", 200, R"({"status":1,"data":45480})");
    transport.on("POST /activity/updateActivitySignList", 200, R"({"status":1,"data":true})");
    transport.on("POST /activity/activityDetail", 200,
                 R"({"status":1,"data":{"activityDetail":{"activityKey":"k"}}})");
    transport.on("POST /activity/getActivityCode", 200, R"({"status":0,"msg":"无码"})");
  }

  // Uses EXPECT with early returns because gtest's ASSERT macros work only in functions returning
  // void. A missing or unreadable request gives an empty value instead of indexing into an empty
  // list.
  json::Value sentRequest() {
    auto sent = transport.to("POST /activity/updateActivity");
    EXPECT_EQ(sent.size(), 1u);
    if (sent.empty()) return json::Value();
    Result<json::Value> body = json::parse(sent[0].body);
    EXPECT_TRUE(body.ok());
    return body.ok() ? *body : json::Value();
  }
};

TEST_F(NewCommandTest, SmartDatesCountFromToday) {
  login();
  scriptCreation();
  // Chosen so that the offsets cross a year: 30 December plus one day is 31 December, and plus
  // three is 2 January 2027. The end counts from today; counted from the chosen start it would be
  // 3 January.
  today = {2026, 12, 30};
  // Name, no description, type 1, begin 明天, end +3, no fields, confirm.
  ASSERT_TRUE(run({"new"}, "周末聚餐\n\n\n明天\n+3\n\n\n").ok()) << err();
  // The start is filled up to the first second of its day and the end to the last, so both days
  // are included in full.
  EXPECT_NE(out().find("     → 2026-12-31 00:00:00\n"), std::string::npos) << out();
  EXPECT_NE(out().find("     → 2027-01-02 23:59:59\n"), std::string::npos) << out();
  const json::Value body = sentRequest();
  EXPECT_EQ(body["beginTime"], "2026-12-31 00:00:00");
  EXPECT_EQ(body["endTime"], "2027-01-02 23:59:59");
  // With no fields the separate form request must not go out, though a reply for it is scripted.
  EXPECT_TRUE(transport.to("POST /activity/updateActivitySignList").empty());
}

TEST_F(NewCommandTest, MonthlyClockInIsOnTheLastDayOfThisMonth) {
  login();
  struct Case {
    platform::Date today;
    const char* day;
  };
  // February gives 28, or 29 in the leap year 2028. The other two start on the last day itself, 31
  // December and 30 November, and must stay in that month and not move on to the next.
  for (const Case& c : {Case{{2026, 2, 14}, "28"}, Case{{2028, 2, 1}, "29"},
                        Case{{2026, 12, 31}, "31"}, Case{{2026, 11, 30}, "30"}}) {
    // A fresh transport for each case, since sentRequest expects exactly one creation request and
    // would otherwise count those of earlier cases too.
    transport = client::FakeTransport();
    scriptCreation();
    today = c.today;
    // Type 2 (clock-in), default times, no fields, frequency 1, defaults.
    ASSERT_TRUE(run({"new"}, "打卡\n\n2\n\n7\n\n\n\n1\n\n\n\n\n\n").ok()) << err();
    const json::Value clock = sentRequest()["fmClockIn"];
    EXPECT_EQ(clock["clockFrequencyType"], 1.0);
    EXPECT_EQ(clock["dayOfDate"], c.day) << c.today.year << "-" << c.today.month;
    EXPECT_EQ(clock["timeOfDay"], "20:00");
    // The clock value is cast to double to match the number type in which the parsed body is
    // compared.
    EXPECT_EQ(clock["clockInTimeSlot"][0]["randomDecimal"], static_cast<double>(nowMillis));
  }
}

// The dialogues with full dates, their answers' requests compared as
// nlohmann documents.
namespace dialogue {

using json = nlohmann::json;
using namespace testing::newing;

constexpr const char* kDetailRoute = "POST /activity/activityDetail";
constexpr const char* kCreateRoute = "POST /activity/updateActivity";
constexpr const char* kFormRoute = "POST /activity/updateActivitySignList";
constexpr const char* kCodeRoute = "POST /activity/getActivityCode";

class NewRun : public CommandFixture {
 protected:
  // A stored login is needed before the first question, so without this a run would fail with none
  // of its answers read.
  NewRun() { login(); }

  // A created activity 45480 with key "key-1" whose code the service
  // refuses, so the sharing step ends with one warning.
  void scriptCreation() {
    scriptOk(kCreateRoute, "45480");
    scriptOk(kFormRoute, "true");
    scriptOk(kDetailRoute,
             R"({"activityDetail":{"id":45480,"activityKey":"key-1"},"signList":[]})");
    scriptRefusal(kCodeRoute, "无码");
  }
  json sentRequest() { return json::parse(only(kCreateRoute).body); }
};

// What follows the confirmation when the form is empty. It begins with line breaks because piped
// answers are not echoed, so the cursor is still behind the question.
const std::string kCreated =
    "\n\n  ✅ 活动创建成功!\n  活动ID: 45480\n  活动Key: key-1\n  ⚠️  "
    "获取小程序码失败: "
    "无码\n\n";
// Differs from kCreated only by the form's success line, which stands between id and key: the form
// is set after the activity exists and before its key is shown.
const std::string kCreatedWithForm =
    "\n\n  ✅ 活动创建成功!\n  活动ID: 45480\n  填表项设置成功\n  活动Key: key-1\n"
    "  ⚠️  获取小程序码失败: 无码\n\n";
// The command passes its question with two leading spaces and the prompt adds two more, then the
// choices; the capital Y marks yes as what an empty line means.
const std::string kConfirm = "    确认创建 [Y/n]: ";

// Walks one dialogue through a plain field, a single choice with quotas and a multiple choice
// without, then compares the whole screen, both request bodies and the saved record.
TEST_F(NewRun, PlainActivityWithEveryKindOfFieldQuestion) {
  scriptCreation();
  // Each line holds one question's or one field's answers. 姓名 takes type 1 and required by
  // default. 性别 is type 2, optional, with quota 10 for the first option and an empty answer for
  // the second. 爱好 is type 4 and declines quotas by an empty line. The lone empty line ends the
  // fields, and y confirms.
  const std::string input =
      "周末聚餐\n带上家人\n\n2026-06-01\n2026-06-15\n"
      "姓名\n\n\n"
      "性别\n2\nn\n男,女\ny\n10\n\n"
      "爱好\n4\n\nA,,B\n\n"
      "\n"
      "y\n";
  // The two extra words must be accepted and change nothing.
  ASSERT_TRUE(run({"new", "extra", "words"}, input).ok()) << err();
  const std::string shown = out();
  // Shown once per field. The questions run together on one line because the user's line breaks
  // are input and never reach the captured output.
  const std::string typeMenu =
      "  字段类型:\n    1=文本  2=单选  3=日期  4=多选  5=图片\n"
      "    9=多行文本  10=身份证  11=手机号  13=数量\n    请选择类型 [1]:     是否必填 [Y/n]: ";
  EXPECT_EQ(shown,
            "\n  📋 交互式创建brivon活动\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n\n"
            "  📌 活动名称:   📌 活动描述（选填，回车跳过）: "
            "  📌 活动类型:\n     1. 通用brivon (106)\n     2. 打卡brivon (109)\n"
            "     3. 收费报名 (101)\n    请选择 [1/2/3] [1]: "
            "  📌 开始时间:\n     输入示例: 今天 / 明天 / 后天 / +7(7天后) / 06-15 / 2026-06-15\n"
            "    开始时间 [今天]:      → 2026-06-01 00:00:00\n"
            "  📌 结束时间:\n     输入示例: 7(7天后) / +30 / 明天 / 06-15 / 2026-06-15\n"
            "    结束时间:      → 2026-06-15 23:59:59\n"
            "\n  ── 填表项设置 ──\n  提示: 逐项添加字段，输入空行结束\n\n"
            "    [字段 1] 字段名称（直接回车结束添加）: " +
                typeMenu +
                "\n"
                "    [字段 2] 字段名称（直接回车结束添加）: " +
                typeMenu +
                "    单选选项（逗号分隔，如: 选项A,选项B,选项C）: "
                "    是否为每个单选选项设置名额限制 [y/N]: "
                "      \"男\" 的名额（-1=不限） [-1]:       \"女\" 的名额（-1=不限） [-1]: \n"
                "    [字段 3] 字段名称（直接回车结束添加）: " +
                typeMenu +
                "    多选选项（逗号分隔，如: 选项A,选项B,选项C）: "
                "    是否为每个多选选项设置名额限制 [y/N]: \n"
                "    [字段 4] 字段名称（直接回车结束添加）: "
                "\n  ── 确认创建 ──\n"
                "  活动名称:  周末聚餐\n  活动描述:  带上家人\n  活动类型:  通用brivon (106)\n"
                "  活动时间:  2026-06-01 00:00:00 ~ 2026-06-15 23:59:59\n  报名按钮:  立即报名\n"
                "  填表项:\n"
                "    1. 姓名           (文本, 必填)\n"
                "    2. 性别           (单选: 男/女, 选填)\n"
                "    3. 爱好           (多选: A//B, 必填)\n\n" +
                kConfirm + kCreatedWithForm);

  // A field's content is a string that itself holds JSON, hence the escaped quotes. Its sort
  // values count options from 0 and are separate from the field's own sort. The answer "A,,B"
  // keeps its empty middle piece as an option, which the summary above shows as "A//B".
  const json groups = json::parse(
      R"([{"signField":[{"fieldName":"姓名","isRequired":1,"sort":0,"type":1},)"
      R"({"content":"[{\"maxNum\":10,\"sort\":0,\"value\":\"男\"},{\"maxNum\":-1,\"sort\":1,\"value\":\"女\"}]",)"
      R"("fieldName":"性别","isRequired":0,"sort":1,"type":2},)"
      R"({"content":"[{\"maxNum\":-1,\"sort\":0,\"value\":\"A\"},{\"maxNum\":-1,\"sort\":1,\"value\":\"\"},)"
      R"({\"maxNum\":-1,\"sort\":2,\"value\":\"B\"}]","fieldName":"爱好","isRequired":1,"sort":2,"type":4}],)"
      R"("signListName":"报名信息"}])");
  // Names only the members in which this request differs from the one requestWith builds by
  // itself; the later tests do the same.
  const std::string request = requestWith({{"content", "带上家人"}, {"signList", groups}});
  EXPECT_EQ(only(kCreateRoute).body, request);
  const json formBody{{"id", 45480}, {"signList", groups}};
  // Text is compared, not parsed values, so key order and spacing count as well: nlohmann's
  // default object dumps its keys sorted and without spaces.
  EXPECT_EQ(only(kFormRoute).body, formBody.dump());
  // Position 1 is right behind the opening brace, so activityId must be the first member, and here
  // the id is a quoted string, while the form body has it as a number.
  EXPECT_EQ(only(kCodeRoute).body.find(R"("activityId":"45480")"), 1u);
  // Both sides are parsed first, so the saved record may be laid out differently but must hold the
  // same values as the request sent.
  EXPECT_EQ(json::parse(lastCreate()), json::parse(request));
}

// A quota of 0 must not be taken for a missing answer: it stays 0, while the empty line for 女
// becomes -1. The answers stop after the empty field name, so the confirmation gets its default
// yes.
TEST_F(NewRun, QuotaOfZeroIsKeptAndAnEmptyAnswerIsUnlimited) {
  scriptCreation();
  ASSERT_TRUE(run({"new"}, basics("1") + "性别\n2\n\n男,女\nyes\n0\n\n\n").ok()) << err();
  const std::string shown = out();
  EXPECT_EQ(sentRequest()["signList"][0]["signField"][0]["content"],
            R"([{"maxNum":0,"sort":0,"value":"男"},{"maxNum":-1,"sort":1,"value":"女"}])");
}

// One wrong answer and its surroundings: `before` leads up to the question under test, `refused`
// is the wrong line without its line break, and `after` starts with the valid answer and runs to
// the end. `question` and `reason` are the texts expected on screen.
struct RetypedCase {
  const char* name;
  std::string before;
  std::string refused;
  std::string after;
  std::string question;
  std::string reason;
};

// gtest prints parameters through this overload; without it a failure would show the struct's raw
// bytes instead of the case name.
void PrintTo(const RetypedCase& c, std::ostream* os) { *os << c.name; }

class NewRetypedTest : public NewRun, public ::testing::WithParamInterface<RetypedCase> {
 protected:
  // The request sent, without the moment its clock-in slot was built.
  json sentWithoutStamp() {
    // Takes the latest request because the test sends two through the same transport.
    json request = json::parse(transport.to(kCreateRoute).back().body);
    // The check is needed since operator[] on a missing key would insert a null fmClockIn and
    // change the very document being compared.
    if (request.contains("fmClockIn")) {
      request["fmClockIn"]["clockInTimeSlot"][0].erase("randomDecimal");
    }
    return request;
  }
};

// Runs the dialogue twice, with the valid answers alone and then with the refused line put before
// them. Equal requests show that a rejected answer leaves nothing behind in the draft and does not
// shift the answers after it.
TEST_P(NewRetypedTest, AsksAgainAndSendsWhatTheValidAnswerSends) {
  const RetypedCase& c = GetParam();
  scriptCreation();
  ASSERT_TRUE(run({"new"}, c.before + c.after).ok()) << err();
  const std::string validShown = out();
  const json expected = sentWithoutStamp();

  ASSERT_TRUE(run({"new"}, c.before + c.refused + "\n" + c.after).ok()) << err();
  const std::string shown = out();
  // The question must come back directly after the warning line; going on to the next question or
  // starting the dialogue over would break this match.
  EXPECT_NE(shown.find(c.question + "  ⚠️  " + c.reason + "\n" + c.question), std::string::npos)
      << shown;
  // Never echoed as a time: "     → 2026-13-45 00:00:00", "     → 昨天".
  for (const char* after : {" ", "\n"}) {
    EXPECT_EQ(shown.find("→ " + c.refused + after), std::string::npos) << shown;
  }
  // Guards the last comparison: had the second run sent nothing, back() would return the first
  // request again and the two would match trivially.
  ASSERT_EQ(transport.to(kCreateRoute).size(), 2u);
  EXPECT_EQ(sentWithoutStamp(), expected);
}

const std::string kBadTime = "无法识别的时间，请重新输入";
const std::string kNoSuchTime = "日期或时间不存在，请重新输入";
const std::string kEndFirst = "结束时间不能早于开始时间，请重新输入";
// Stops after the first item's name, so the next line answers the unit price; adding "99.9\n"
// moves on to the stock.
const std::string kPaid = basics("3") + "\n\n成人票\n";  // no fields, collect payment
// Stops right before the clock-in start time; adding "\n\n6\n" accepts the window and picks
// frequency 6, so the weekdays are asked next.
const std::string kClockIn = basics("2") + "\n";         // no fields

// The wrong answers sit at or beyond the edges of each rule: 30 February has a valid shape but no
// such day, 2026-05-31 is one day before the start, -5 lies below the -1 that means unlimited, and
// weekday 8 is above 6. In MaximumBelowMinimum the minimum is 5, so 2 is refused and 8 passes.
// Cases whose answers lack a final y or empty line let the end of input confirm. The lambda turns
// each case name into the test's name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Answers, NewRetypedTest,
    ::testing::Values(
        RetypedCase{"StartNoRealDate", "周末聚餐\n\n1\n", "2026-13-45",
                    "2026-06-01\n2026-06-15\n\ny\n", "    开始时间 [今天]: ", kNoSuchTime},
        RetypedCase{"StartFebruary30", "周末聚餐\n\n1\n", "02-30", "2026-06-01\n2026-06-15\n\n",
                    "    开始时间 [今天]: ", kNoSuchTime},
        RetypedCase{"EndUnknownWord", "周末聚餐\n\n1\n2026-06-01\n", "昨天", "2026-06-15\n\ny\n",
                    "    结束时间: ", kBadTime},
        RetypedCase{"EndWithSlashes", "周末聚餐\n\n1\n2026-06-01\n", "2026/06/15", "2026-06-15\n\n",
                    "    结束时间: ", kBadTime},
        RetypedCase{"EndBeforeStart", "周末聚餐\n\n1\n2026-06-01\n", "2026-05-31", "2026-06-15\n\n",
                    "    结束时间: ", kEndFirst},
        RetypedCase{"QuotaNoNumber", basics("1") + "性别\n2\n\n男,女\nyes\n", "abc", "10\n\n\ny\n",
                    "      \"男\" 的名额（-1=不限） [-1]: ",
                    "名额须为 -1（不限）或 0 以上的整数，请重新输入"},
        RetypedCase{"QuotaBelowUnlimited", basics("1") + "性别\n2\n\n男,女\nyes\n10\n", "-5",
                    "\n\n\n", "      \"女\" 的名额（-1=不限） [-1]: ",
                    "名额须为 -1（不限）或 0 以上的整数，请重新输入"},
        RetypedCase{"PriceNoNumber", kPaid, "abc", "99.9\n\n\n\nn\ny\n",
                    "      单价（元，0=免费）: ", "单价必须是数字，请重新输入"},
        RetypedCase{"PriceNegative", kPaid, "-1", "99.9\n\n\n\nn\n",
                    "      单价（元，0=免费）: ", "单价不能为负数，请重新输入"},
        RetypedCase{"StockFraction", kPaid + "99.9\n", "12.345", "\n\n\nn\ny\n",
                    "      库存数量 [999]: ", "库存数量须为 0 以上的整数，请重新输入"},
        RetypedCase{"MaximumBelowMinimum", kPaid + "99.9\n\n5\n", "2", "8\nn\n",
                    "      最多购买数量 [10]: ", "最多购买数量不能小于最少购买数量，请重新输入"},
        RetypedCase{
            "ClockInStart", kClockIn, "25:99", "07:00\n\n\n\n\n\n\n\n",
            "    打卡开始时间 [00:00]: ", "时间须为 00:00 到 23:59 之间的 HH:MM，请重新输入"},
        RetypedCase{"Weekday", kClockIn + "\n\n6\n", "8", "0,2,4\n\n\n\n\n\n",
                    "    选择周几: ", "星期须为 0 到 6 的数字，以逗号分隔，请重新输入"},
        RetypedCase{"OneOffCount", kClockIn + "\n\n8\n\n", "x", "3\n\n\n\n",
                    "    打卡次数（0=不限制） [0]: ", "打卡次数须为 0 以上的整数，请重新输入"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first item takes each default: stock 999, one to ten per purchase, and yes to another item.
// The second one's "inf" is refused, then 0 is accepted as its price, and n ends the list.
TEST_F(NewRun, PaidActivityWithChargeItems) {
  scriptCreation();
  const std::string input = basics("3") + "\n" +  // no fields
                            "\n"                  // collect payment: yes
                            "成人票\n99.9\n\n\n\n\n"
                            "儿童票\ninf\n0\n50\n1\n2\nn\n"
                            "\n";  // confirm
  ASSERT_TRUE(run({"new"}, input).ok()) << err();
  const std::string shown = out();
  // "inf" has a warning of its own, about finite numbers, separate from the one for text that is
  // no number at all.
  EXPECT_NE(shown.find("      单价（元，0=免费）:   ⚠️  "
                       "单价必须是有限的数字，请重新输入\n"
                       "      单价（元，0=免费）: "),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("  活动类型:  收费报名 (101)\n"
                       "  活动时间:  2026-06-01 00:00:00 ~ 2026-06-15 23:59:59\n"
                       "  报名按钮:  立即报名\n"
                       "  收费项:\n"
                       "    1. 成人票  ¥99.90  库存:999  购买:1~10\n"
                       "    2. 儿童票  ¥0.00  库存:50  购买:1~2\n\n" +
                       kConfirm + kCreated),
            std::string::npos)
      << shown;
  // remainingStock starts out equal to stock. The free item's price has to appear as 0 and not
  // 0.0, since the bodies are compared as text.
  const json items = json::parse(
      R"([{"itemName":"成人票","maxBuyNum":10,"minBuyNum":1,"remainingStock":999,"stock":999,)"
      R"("unitPrice":99.9},{"itemName":"儿童票","maxBuyNum":2,"minBuyNum":1,"remainingStock":50,)"
      R"("stock":50,"unitPrice":0}])");
  EXPECT_EQ(only(kCreateRoute).body,
            requestWith(
                {{"activityType", 101}, {"paymentSwitch", 1}, {"fmActivityChargeItemVOS", items}}));
  EXPECT_TRUE(transport.to(kFormRoute).empty());
}

// Type 101 alone does not switch payment on: after n to collecting, the request differs from the
// default in activityType only, and the summary has no item section.
TEST_F(NewRun, PaidActivityWithoutCollectionSendsNoItems) {
  scriptCreation();
  ASSERT_TRUE(run({"new"}, basics("3") + "\nn\ny\n").ok()) << err();
  const std::string shown = out();
  EXPECT_EQ(only(kCreateRoute).body, requestWith({{"activityType", 101}}));
  EXPECT_EQ(shown.find("收费项:"), std::string::npos);
}

TEST_F(NewRun, TwentyChargeItemsAtMost) {
  scriptCreation();
  std::string input = basics("3") + "\n\n";
  // Six lines per item: name, price 1, three defaults and y to go on. After the y of item 20 the
  // limit stops the loop, so "票21" and "1" are read by the confirmation and refused, and the empty
  // line after them says yes.
  for (int i = 1; i <= 21; ++i) input += "票" + std::to_string(i) + "\n1\n\n\n\ny\n";
  ASSERT_TRUE(run({"new"}, input).ok()) << err();
  const std::string shown = out();
  EXPECT_NE(shown.find("    是否继续添加收费项 [Y/n]:   ⚠️  收费项最多20个\n\n  ── "
                       "确认创建 "
                       "──\n"),
            std::string::npos)
      << shown;
  const json items = sentRequest()["fmActivityChargeItemVOS"];
  ASSERT_EQ(items.size(), 20u);
  // The last item kept is the twentieth one entered, so the limit drops the extra item and not an
  // earlier one.
  EXPECT_EQ(items[19]["itemName"], "票20");
  // The lines meant for a 21st item fell to the confirmation, which asked
  // again until the empty line.
  EXPECT_NE(shown.find(kConfirm + "  ⚠️  请输入 y 或 n\n" + kConfirm +
                       "  ⚠️  请输入 y 或 n\n" + kConfirm + kCreated),
            std::string::npos);
}

struct ClockCase {
  const char* name;
  std::string answers;  // from the clock-in window on, confirmation included
  json block;           // fmClockIn without its slot's randomDecimal
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class NewClockInTest : public NewRun, public ::testing::WithParamInterface<ClockCase> {};

// The clock-in block that results when each question gets its default, with `changes` laid over
// it. A null erases the member, as remindTime when reminders are off; any other value replaces or
// adds one, as dayOfDate for the weekly case. A null can therefore not be expected as a value.
json dailyBlock(const json& changes) {
  json block = json::parse(
      R"({"beginTime":"00:00","checkSwitch":2,"checkTimes":0,"clockFrequency":"0,1,2,3,4,5,6",)"
      R"("clockFrequencyName":"每天","clockFrequencyType":3,)"
      R"("clockInTimeSlot":[{"endTime":"23:59","ifDel":2,"startTime":"00:00"}],)"
      R"("clockLocationStatus":2,"clockMaxNum":1,"clockMaxSwitch":2,"clockRemindStatus":1,)"
      R"("clockSupplyStatus":1,"clockSupplyType":-1,"endTime":"23:59","multiPeriodSwitch":2,)"
      R"("remindTime":"10:00","supplyTimes":"-1"})");
  for (const auto& [key, value] : changes.items()) {
    if (value.is_null()) {
      block.erase(key);
    } else {
      block[key] = value;
    }
  }
  return block;
}

// Checks the request in two halves: first the clock-in block against the case, then, with that
// block removed, the rest against a plain type 109 request, so that clock-in answers cannot leak
// into other members.
TEST_P(NewClockInTest, SendsTheBlockOfEachFrequencyFamily) {
  const ClockCase& c = GetParam();
  scriptCreation();
  // The run's moment is the fixture's clock.
  const auto before = nowMillis;
  ASSERT_TRUE(run({"new"}, basics("2") + "\n" + c.answers).ok()) << err();
  const std::string shown = out();
  json request = sentRequest();
  json& slot = request["fmClockIn"]["clockInTimeSlot"][0];
  // The slot is stamped with the moment it was built.
  ASSERT_TRUE(slot["randomDecimal"].is_number()) << request.dump();
  EXPECT_GE(slot["randomDecimal"].get<double>(), static_cast<double>(before));
  // Removed after its own check because the expected blocks do not carry the stamp.
  slot.erase("randomDecimal");
  EXPECT_EQ(request["fmClockIn"], c.block) << shown;
  request.erase("fmClockIn");
  EXPECT_EQ(request.dump(), requestWith({{"activityType", 109}}));
}

// Answers come in the order window start, window end, frequency, the frequency's own list if it
// has one, review, reminder, reminder time, make-up and confirmation. The weekly case reads 07:00,
// 08:00, 2, y, n, n, y: declining the reminder skips its time, so the next n answers make-up. In
// these switches 1 is on and 2 is off. The one-off case has a count after the review and no
// make-up question, yet its clockSupplyStatus must be 2, not the default 1.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, NewClockInTest,
    ::testing::Values(
        ClockCase{"DailyByDefault", "\n\n\n\n\n\n\n\n", dailyBlock(json::object())},
        ClockCase{
            "WeeklyWithReviewAndNoReminder", "07:00\n08:00\n2\ny\nn\nn\ny\n",
            dailyBlock({{"beginTime", "07:00"},
                        {"endTime", "08:00"},
                        {"clockInTimeSlot",
                         json::parse(R"([{"endTime":"08:00","ifDel":2,"startTime":"07:00"}])")},
                        {"clockFrequencyType", 2},
                        {"clockFrequencyName", "每周"},
                        {"dayOfDate", "6"},
                        {"timeOfDay", "20:00"},
                        {"checkSwitch", 1},
                        {"clockRemindStatus", 2},
                        {"remindTime", nullptr},
                        {"clockSupplyStatus", 2}})},
        ClockCase{"CustomWeekdays", "\n\n6\n0,2,4\n\n\n09:00\n\n\n",
                  dailyBlock({{"clockFrequencyType", 6},
                              {"clockFrequencyName", "自定义周几打卡"},
                              {"clockFrequency", "0,2,4"},
                              {"remindTime", "09:00"}})},
        ClockCase{"CustomDates", "\n\n7\n2026-06-01,2026-06-15\n\n\n\n\n\n",
                  dailyBlock({{"clockFrequencyType", 7},
                              {"clockFrequencyName", "自定义日期打卡"},
                              {"customDate", "2026-06-01,2026-06-15"}})},
        ClockCase{"OneOffSkipsMakeUp", "\n\n8\n\n3\n\n\n\n",
                  dailyBlock({{"clockFrequencyType", 8},
                              {"clockFrequencyName", "一次性打卡"},
                              {"checkTimes", 3},
                              {"clockSupplyStatus", 2}})}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the order of the one-off questions: review, count, reminder, reminder time, then straight
// on to the summary.
TEST_F(NewRun, OneOffAsksForTheCountInsteadOfMakeUp) {
  scriptCreation();
  ASSERT_TRUE(run({"new"}, basics("2") + "\n\n\n8\n\n\n\n\n\n").ok()) << err();
  const std::string shown = out();
  EXPECT_NE(shown.find("    是否开启打卡审核 [y/N]:   一次性打卡次数:\n"
                       "    打卡次数（0=不限制） [0]:     是否开启打卡提醒 [Y/n]: "
                       "    提醒时间 [10:00]: \n  ── 确认创建 ──\n"),
            std::string::npos)
      << shown;
  // Searches the whole screen, so the make-up question may not turn up at any other point either.
  EXPECT_EQ(shown.find("是否允许补卡"), std::string::npos);
}

// Starts with an older record in place, because the save comes only after the confirmation: on n
// the old record must survive unchanged and no request of any kind may have been made.
TEST_F(NewRun, DecliningKeepsThePreviousRecordAndSendsNothing) {
  storeRecord(R"({"name":"上次"})");
  ASSERT_TRUE(run({"new"}, basics("1") + "\nn\n").ok()) << err();
  const std::string shown = out();
  EXPECT_TRUE(shown.ends_with(kConfirm + "  已取消创建。\n")) << shown;
  EXPECT_TRUE(transport.requests.empty());
  EXPECT_EQ(lastCreate(), R"({"name":"上次"})");
}

// The last answer has no line break and must still count as the end time. From there on the empty
// field name ends the form.
TEST_F(NewRun, EndOfInputTakesTheDefaultsOfOptionalQuestions) {
  scriptCreation();
  // Nothing after the end time: no fields, and the confirmation says yes.
  ASSERT_TRUE(run({"new"}, "周末聚餐\n\n\n2026-06-01\n2026-06-15").ok()) << err();
  const std::string shown = out();
  EXPECT_TRUE(shown.ends_with(kConfirm + kCreated)) << shown;
  // An empty object means no difference at all from the default request.
  EXPECT_EQ(only(kCreateRoute).body, requestWith(json::object()));
}

}  // namespace dialogue

}  // namespace
}  // namespace brivon::cmd
