// create in-process: the request each mode builds, then its runs: the
// request bodies on the wire, the follow-up calls, what is printed and what
// is remembered.
#include "cmd/activity/create.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/command_fixture.h"
#include "support/default_create_body.h"
#include "support/temp_dir.h"

namespace brivon::cmd {
namespace {

CreateOptions basicOptions() {
  CreateOptions o;
  o.name = "周末聚餐";
  o.begin = "2026-05-27";
  o.end = "2026-06-01";
  return o;
}

// A fixed moment, so the clock-in slot's randomDecimal can be compared exactly; flagModeRequest
// takes the time as an argument.
constexpr std::int64_t kNow = 1716000000123;

// The comparison is on the written text, so key order and number form count as well as values. The
// 28 members are what a request holds without content, signList and fmClockIn, which appear when
// their flags or the type ask for them.
TEST(FlagModeRequest, DefaultsNameTypeAndCompletedDates) {
  auto req = flagModeRequest(basicOptions(), kNow);
  ASSERT_TRUE(req.ok()) << req.message();
  EXPECT_EQ(json::write(*req), testing::kDefaultCreateBody);
  EXPECT_EQ(req->size(), 28u);
}

TEST(FlagModeRequest, MissingNameOrTimesFail) {
  struct Case {
    void (*blank)(CreateOptions&);
    std::string message;
  };
  const Case cases[] = {
      {[](CreateOptions& o) { o.name.clear(); }, "请指定活动名称: -n \"活动名\""},
      {[](CreateOptions& o) { o.begin.clear(); },
       "请指定活动时间: -b \"开始时间\" -e \"结束时间\""},
      {[](CreateOptions& o) { o.end.clear(); }, "请指定活动时间: -b \"开始时间\" -e \"结束时间\""},
      // The name is checked first.
      {[](CreateOptions& o) { o = CreateOptions{}; }, "请指定活动名称: -n \"活动名\""},
  };
  for (const Case& c : cases) {
    CreateOptions o = basicOptions();
    c.blank(o);
    auto req = flagModeRequest(o, kNow);
    ASSERT_FALSE(req.ok());
    EXPECT_EQ(req.message(), c.message);
  }
}

// Of these, the trimmed 2026-05-27 alone gains a time. The other values, even 明天, must come
// through both flagTime and the order check without an error, and they are sent as typed.
TEST(FlagModeRequest, OnlyABareDateWithAHyphenIsCompleted) {
  struct Case {
    std::string begin;
    std::string sent;
  };
  const Case cases[] = {
      {" 2026-05-27 ", "2026-05-27 00:00:00"},
      {"2026-05-27 08:00", "2026-05-27 08:00"},
      {"2026/05/27", "2026/05/27"},
      {"20260527", "20260527"},
      {"明天", "明天"},
  };
  for (const Case& c : cases) {
    CreateOptions o = basicOptions();
    o.begin = c.begin;
    auto req = flagModeRequest(o, kNow);
    ASSERT_TRUE(req.ok());
    EXPECT_EQ((*req)["beginTime"], c.sent) << c.begin;
  }
}

// 2027 is not a leap year, so 2027-02-29 does not exist, with or without a time of day. The first
// two messages quote the typed text, while the order message quotes the completed times, because
// the order is checked after completion.
TEST(FlagModeRequest, ImpossibleTimesAndAnEndBeforeTheBeginAreRefused) {
  struct Case {
    std::string begin;
    std::string end;
    std::string message;
  };
  const Case cases[] = {
      {"2027-02-30", "2027-03-01",
       "开始时间不存在: 2027-02-30（请用 2026-05-27 或 2026-05-27 00:00:00）"},
      {"2027-02-01", "2027-02-29 12:00",
       "结束时间不存在: 2027-02-29 12:00（请用 2026-05-27 或 2026-05-27 00:00:00）"},
      {"2027-03-05", "2027-03-01",
       "结束时间不能早于开始时间（开始: 2027-03-05 00:00:00，结束: 2027-03-01 23:59:59）"},
  };
  for (const Case& c : cases) {
    CreateOptions o = basicOptions();
    o.begin = c.begin;
    o.end = c.end;
    auto req = flagModeRequest(o, kNow);
    ASSERT_FALSE(req.ok()) << c.begin;
    EXPECT_EQ(req.message(), c.message);
  }
  // One day is a valid activity.
  CreateOptions sameDay = basicOptions();
  sameDay.end = sameDay.begin;
  EXPECT_TRUE(flagModeRequest(sameDay, kNow).ok());
}

// The name is tested for emptiness alone, so its outer spaces survive. An empty content leaves the
// key out of the object instead of sending an empty string.
TEST(FlagModeRequest, NameIsSentUntrimmedAndContentOnlyWhenGiven) {
  CreateOptions o = basicOptions();
  o.name = " 周末 ";
  auto plain = flagModeRequest(o, kNow);
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ((*plain)["name"], " 周末 ");
  EXPECT_FALSE(plain->contains("content"));

  o.content = "一起吃饭";
  auto described = flagModeRequest(o, kNow);
  ASSERT_TRUE(described.ok());
  EXPECT_EQ((*described)["content"], "一起吃饭");
}

// Three inputs give three shapes: names give a group with fields numbered from 0, a lone comma
// gives a group with an empty signField, and an empty string gives no signList key. The emptiness
// test is made on the flag text, before it is split.
TEST(FlagModeRequest, FieldsBecomeOneGroup) {
  CreateOptions o = basicOptions();
  o.fields = "姓名,手机号";
  auto req = flagModeRequest(o, kNow);
  ASSERT_TRUE(req.ok());
  EXPECT_EQ(
      json::write((*req)["signList"]),
      R"([{"signField":[{"fieldName":"姓名","isRequired":1,"sort":0,"type":1},)"
      R"({"fieldName":"手机号","isRequired":1,"sort":1,"type":11}],"signListName":"报名信息"}])");

  // A list that names no field still sends its group, with no fields.
  o.fields = ",";
  auto empty = flagModeRequest(o, kNow);
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(json::write((*empty)["signList"]), R"([{"signField":[],"signListName":"报名信息"}])");

  o.fields.clear();
  auto none = flagModeRequest(o, kNow);
  ASSERT_TRUE(none.ok());
  EXPECT_FALSE(none->contains("signList"));
}

TEST(FlagModeRequest, ClockInBlockOnlyForType109) {
  CreateOptions o = basicOptions();
  o.type = 109;
  auto req = flagModeRequest(o, kNow);
  ASSERT_TRUE(req.ok());
  EXPECT_EQ((*req)["activityType"], 109);
  EXPECT_EQ(
      json::write((*req)["fmClockIn"]),
      R"({"beginTime":"00:00","checkSwitch":1,"checkTimes":0,"clockFrequency":"0,1,2,3,4,5,6",)"
      R"("clockFrequencyName":"每天","clockFrequencyType":3,"clockInTimeSlot":[{"endTime":"23:59",)"
      R"("ifDel":2,"randomDecimal":1716000000123,"startTime":"00:00"}],"clockLocationStatus":2,)"
      R"("clockMaxNum":1,"clockMaxSwitch":2,"clockRemindStatus":1,"clockSupplyStatus":1,)"
      R"("clockSupplyType":-1,"endTime":"23:59","multiPeriodSwitch":2,"remindTime":"10:00",)"
      R"("supplyTimes":"-1"})");

  // The type is matched as a whole number, so -109 does not count as 109, and unlisted values such
  // as 0 are still sent as given.
  for (std::int64_t other : {101, 106, 0, -109}) {
    o.type = other;
    auto plain = flagModeRequest(o, kNow);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ((*plain)["activityType"], other);
    EXPECT_FALSE(plain->contains("fmClockIn")) << other;
  }
}

class FileModeRequest : public ::testing::Test {
 protected:
  std::string file(const std::string& content) {
    const std::string path = (dir_ / "activity.json").string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  testing::TempDir scratch_{"brivon-file"};
  // Initialised from scratch_, so it must stay declared after it: members are set up in
  // declaration order.
  const std::filesystem::path& dir_ = scratch_.path();
};

// isAiCreated goes from 1 to 2 although the file sets it, while signStatus 2 and paymentSwitch
// null stay, because a present key, even null, is not a missing one. The price 9.90 comes back as
// 9.9: numbers are parsed and written again, not copied as text.
TEST_F(FileModeRequest, AddsMissingSwitchesAndForcesIsAiCreated) {
  auto req =
      fileModeRequest(file(R"({"name":"x","isAiCreated":1,"paymentSwitch":null,)"
                           R"("signStatus":2,"fmActivityChargeItemVOS":[{"unitPrice":9.90}]})"));
  ASSERT_TRUE(req.ok()) << req.message();
  EXPECT_EQ(json::write(*req),
            R"({"activityBigType":1,"activityMode":1,"adminIfDel":2,"commentStatus":2,)"
            R"("confirmWord":"立即报名","copyStatus":1,"createSource":4,)"
            R"("fmActivityChargeItemVOS":[{"unitPrice":9.9}],"giftStatus":2,"isAiCreated":2,)"
            R"("isTemplate":2,"is_it_over":1,"multipleActivitiesStatus":1,"name":"x",)"
            R"("paymentSwitch":null,"removeSignStatus":4,"shareStatus":1,"signInfoStatus":1,)"
            R"("signStatus":2,"updateSignInfo":1,"userIfDel":2,"verificationSwitch":1})");
}

TEST_F(FileModeRequest, NothingElseIsTouched) {
  // Times stay as written and keys with no default stay absent.
  auto req = fileModeRequest(file(R"({"beginTime":"2026-05-27","signList":"odd"})"));
  ASSERT_TRUE(req.ok());
  EXPECT_EQ((*req)["beginTime"], "2026-05-27");
  EXPECT_EQ((*req)["signList"], "odd");
  for (const char* key : {"name", "activityType", "endTime", "content", "rebateSwitch",
                          "projectVos", "goods", "modular", "fmClockIn"}) {
    EXPECT_FALSE(req->contains(key)) << key;
  }
  // Two keys from the file plus 20 filled-in ones, isAiCreated among them.
  EXPECT_EQ(req->size(), 22u);
}

// null, [1,2] and "x" are valid JSON but not objects, and they get the same parse prefix as the
// broken text {. A file that does not exist gets the read prefix instead.
TEST_F(FileModeRequest, NonObjectsAndMissingFilesAreRefused) {
  struct Case {
    const char* content;  // nullptr: no file
    std::string prefix;
  };
  const Case cases[] = {
      {"null", "解析JSON文件失败: "},  {"[1,2]", "解析JSON文件失败: "},
      {"\"x\"", "解析JSON文件失败: "}, {"{", "解析JSON文件失败: "},
      {nullptr, "读取JSON文件失败: "},
  };
  for (const Case& c : cases) {
    const std::string path = c.content ? file(c.content) : (dir_ / "missing.json").string();
    auto req = fileModeRequest(path);
    ASSERT_FALSE(req.ok()) << (c.content ? c.content : "missing");
    EXPECT_EQ(req.message().rfind(c.prefix, 0), 0u) << req.message();
    EXPECT_GT(req.message().size(), c.prefix.size()) << "the cause is named";
  }
}

using testing::kDefaultCreateBody;
using testing::withMembers;

constexpr const char* kDetailRoute = "POST /activity/activityDetail";
constexpr const char* kCreateRoute = "POST /activity/updateActivity";
constexpr const char* kFormRoute = "POST /activity/updateActivitySignList";
constexpr const char* kCodeRoute = "POST /activity/getActivityCode";

const std::vector<std::string> kBasicFlags{"create",     "-n", "周末聚餐",  "-b",
                                           "2026-05-27", "-e", "2026-06-01"};

// Extra flags go after the basic ones, and a repeated flag takes its last value; that is how a
// test can replace -b while keeping the rest.
std::vector<std::string> basicPlus(std::vector<std::string> extra) {
  std::vector<std::string> args = kBasicFlags;
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

class CreateRun : public CommandFixture {
 protected:
  CreateRun() { login("tok-a"); }

  // data is pasted in as JSON text, so a string needs its own quotes, and 45480.0 or null keep
  // their exact form.
  void scriptOk(const std::string& route, const std::string& data) {
    scriptEnvelope(route, R"({"status":1,"msg":"ok","data":)" + data + "}");
  }
  // A refusal is HTTP 200 with status 0 in the envelope. msg is placed between quotes without
  // escaping, so it must not contain quotes or backslashes.
  void scriptRefusal(const std::string& route, const std::string& msg) {
    scriptEnvelope(route, R"({"status":0,"msg":")" + msg + R"(","data":null})");
  }
  void scriptEnvelope(const std::string& route, const std::string& envelope) {
    transport.on(route, 200, envelope);
  }
  // A created activity 45480 with key "key-1" whose code the service
  // refuses, so the sharing step ends with one warning.
  void scriptCreation() {
    scriptOk(kCreateRoute, "45480");
    scriptOk(kFormRoute, "true");
    scriptOk(kDetailRoute,
             R"({"activityDetail":{"id":45480,"activityKey":"key-1"},"signList":[]})");
    scriptRefusal(kCodeRoute, "无码");
  }
  std::string activityFile() const { return (dir() / "activity.json").string(); }
  static void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  }
};

// Traced through the list: 姓名 is piece 0, 手机号 is piece 1 with its blanks trimmed, piece 2 is empty
// and skipped, so 备注 and 身份证号 get sort 3 and 4. 备注 gets type 9, while 身份证号 gets type 1 like 姓名.
// The same groups go out twice, inside the creation request and then with the new id.
TEST_F(CreateRun, FieldsAreSentWithTheRequestAndAgainToTheFormEndpoint) {
  scriptCreation();
  Status s = run(basicPlus({"-f", "姓名, 手机号 ,,备注,身份证号", "-c", "带上<朋友>&家人"}));
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(),
            "\n  ✅ 活动创建成功!\n  活动ID: 45480\n  填表项设置成功\n  活动Key: key-1\n"
            "  ⚠️  获取小程序码失败: 无码\n\n");

  const std::string groups =
      R"([{"signField":[{"fieldName":"姓名","isRequired":1,"sort":0,"type":1},)"
      R"({"fieldName":"手机号","isRequired":1,"sort":1,"type":11},)"
      R"({"fieldName":"备注","isRequired":1,"sort":3,"type":9},)"
      R"({"fieldName":"身份证号","isRequired":1,"sort":4,"type":1}],"signListName":"报名信息"}])";
  // Keys are written in sorted order, which puts content right before copyStatus, so this body is
  // cut at that key below and the escaped description pasted in.
  const std::string body =
      withMembers(kDefaultCreateBody, {{"signList", nlohmann::json::parse(groups)}});
  // The description carries the characters the writer escapes.
  const std::string described = body.substr(0, body.find(R"("copyStatus")")) +
                                R"("content":"带上\u003c朋友\u003e\u0026家人",)" +
                                body.substr(body.find(R"("copyStatus")"));
  EXPECT_EQ(only(kCreateRoute).body, described);
  EXPECT_EQ(only(kFormRoute).body, R"({"id":45480,"signList":)" + groups + "}");
}

TEST_F(CreateRun, AFieldListWithoutNamesStillMakesTheFormCall) {
  scriptCreation();
  Status s = run(basicPlus({"-f", ","}));
  ASSERT_TRUE(s.ok()) << s.message();
  const std::string groups = R"([{"signField":[],"signListName":"报名信息"}])";
  EXPECT_EQ(only(kCreateRoute).body,
            withMembers(kDefaultCreateBody, {{"signList", nlohmann::json::parse(groups)}}));
  EXPECT_EQ(only(kFormRoute).body, R"({"id":45480,"signList":)" + groups + "}");
}

TEST_F(CreateRun, ClockInTypeAddsTheDailyBlock) {
  scriptCreation();
  // The stamp is the run's moment: the fixture's clock.
  const long long before = nowMillis;
  Status s = run(basicPlus({"-t", "109", "-b", " 2026-05-27 08:00 "}));
  const long long after = nowMillis;
  ASSERT_TRUE(s.ok()) << s.message();

  // The stamp depends on the run, so it is cut out: its digits reach from the key to the next
  // comma, are checked to lie between the clock values read before and after, and become 0. The
  // rest of the body can then be compared as one text.
  std::string body = only(kCreateRoute).body;
  const std::string stampKey = R"("randomDecimal":)";
  const std::size_t at = body.find(stampKey);
  ASSERT_NE(at, std::string::npos) << body;
  const std::size_t digits = at + stampKey.size();
  const std::size_t end = body.find(',', digits);
  const long long stamp = std::stoll(body.substr(digits, end - digits));
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  body.replace(digits, end - digits, "0");

  const std::string clockIn =
      R"({"beginTime":"00:00","checkSwitch":1,"checkTimes":0,"clockFrequency":"0,1,2,3,4,5,6",)"
      R"("clockFrequencyName":"每天","clockFrequencyType":3,"clockInTimeSlot":[{"endTime":"23:59",)"
      R"("ifDel":2,"randomDecimal":0,"startTime":"00:00"}],"clockLocationStatus":2,)"
      R"("clockMaxNum":1,"clockMaxSwitch":2,"clockRemindStatus":1,"clockSupplyStatus":1,)"
      R"("clockSupplyType":-1,"endTime":"23:59","multiPeriodSwitch":2,"remindTime":"10:00",)"
      R"("supplyTimes":"-1"})";
  // A begin time with a time of day is only trimmed.
  EXPECT_EQ(body, withMembers(kDefaultCreateBody, {{"activityType", 109},
                                                   {"beginTime", "2026-05-27 08:00"},
                                                   {"fmClockIn", nlohmann::json::parse(clockIn)}}));
}

// The id is read as a number and cut to an integer: 45480.0 becomes 45480, and null becomes 0
// without failing the creation. The detail request shows the same integer going on to the next
// call. No form route is scripted because no fields are given, and the refused detail leaves out
// the key line.
TEST_F(CreateRun, FractionalAndNullIdsAreTruncated) {
  struct Case {
    std::string data;
    std::string idLine;
    std::string detailBody;
  };
  const Case cases[] = {
      {"45480.0", "  活动ID: 45480\n", R"({"activityId":45480})"},
      {"null", "  活动ID: 0\n", R"({"activityId":0})"},
  };
  for (const Case& c : cases) {
    transport.reset();
    scriptOk(kCreateRoute, c.data);
    scriptRefusal(kDetailRoute, "无");
    scriptRefusal(kCodeRoute, "无码");
    Status s = run({"create", "-n", "周末聚餐", "-b", "2026-05-27", "-e", "2026-06-01"});
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(out(), "\n  ✅ 活动创建成功!\n" + c.idLine +
                         "  ⚠️  获取小程序码失败: 无码\n\n");
    auto detail = transport.to(kDetailRoute);
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0].body, c.detailBody);
  }
}

// Three follow-ups go wrong in three ways: the form call is refused, activityKey is the number 7
// where a string is expected, and the code comes back empty. The activity exists by then, so the
// status stays ok and the form and code problems are printed as warnings.
TEST_F(CreateRun, FollowUpFailuresAreOnlyWarnings) {
  scriptOk(kCreateRoute, "45480");
  scriptRefusal(kFormRoute, "表单错误");
  scriptEnvelope(kDetailRoute, R"({"status":1,"data":{"activityDetail":{"activityKey":7}}})");
  scriptOk(kCodeRoute, R"({"smallCode":""})");
  Status s = run(basicPlus({"-f", "姓名"}));
  ASSERT_TRUE(s.ok()) << s.message();
  // An undecodable detail leaves out the key line; the sharing step runs.
  EXPECT_EQ(out(),
            "\n  ✅ 活动创建成功!\n  活动ID: 45480\n  ⚠️  填表项设置失败: "
            "表单错误\n"
            "  ⚠️  小程序码为空\n\n");
  EXPECT_EQ(transport.to(kCodeRoute).size(), 1u);
}

// Here data is null, which decodes to a detail with an empty key, so the line is printed with
// nothing after the label. That differs from a detail that is refused or cannot be decoded, where
// the line is missing.
TEST_F(CreateRun, KeyLineAppearsEvenWhenTheKeyIsEmpty) {
  scriptOk(kCreateRoute, "45480");
  scriptOk(kDetailRoute, "null");
  scriptRefusal(kCodeRoute, "无码");
  Status s = run(kBasicFlags);
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out(),
            "\n  ✅ 活动创建成功!\n  活动ID: 45480\n  活动Key: \n  ⚠️  "
            "获取小程序码失败: "
            "无码\n\n");
}

}  // namespace
}  // namespace brivon::cmd
