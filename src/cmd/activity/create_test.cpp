/*
 * Checks the two ways a creation request is built. Flag-mode cases start from one valid set of
 * options, vary it, and look at the resulting JSON or error text; the current time is passed in,
 * so results repeat. File-mode cases write a small file into a temporary directory and read it
 * back through fileModeRequest. Some expectations compare whole serialised objects, so an added or
 * changed default fails here.
 */
#include "cmd/activity/create.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/default_create_body.h"
#include "support/temp_dir.h"

namespace brivon::cmd {
namespace {

// The smallest valid input: a name and two bare dates. The type stays at the struct's default, and
// each test changes its own copy.
CreateOptions basicOptions() {
  CreateOptions o;
  o.name = "周末聚餐";
  o.begin = "2026-05-27";
  o.end = "2026-06-01";
  return o;
}

// Must reappear unchanged as randomDecimal in the type-109 test.
constexpr std::int64_t kNow = 1716000000123;

TEST(FlagModeRequest, DefaultsNameTypeAndCompletedDates) {
  auto req = flagModeRequest(basicOptions(), kNow);
  ASSERT_TRUE(req.ok()) << req.message();
  EXPECT_EQ(json::write(*req), testing::kDefaultCreateBody);
  // Counts top-level keys, which tells an added or lost key apart from a changed value.
  EXPECT_EQ(req->size(), 28u);
}

TEST(FlagModeRequest, MissingNameOrTimesFail) {
  struct Case {
    // A plain function pointer is enough because the lambdas below capture nothing.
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

// The first row is trimmed and then completed with 00:00:00. The others go out as typed: one
// already has a time, two lack the hyphen form, and "明天" is no date at all yet is not refused.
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

// A bare end date is completed with 23:59:59, as the last message shows. The impossible-date
// messages quote the text as typed, while the ordering message quotes the completed times. 2027 is
// not a leap year, so its 29 February is refused even with a time attached.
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
  // Passes because the two completions differ: 2026-05-27 00:00:00 to 2026-05-27 23:59:59.
  sameDay.end = sameDay.begin;
  EXPECT_TRUE(flagModeRequest(sameDay, kNow).ok());
}

// Unlike the times, the name keeps its outer spaces. An empty content leaves the key out rather
// than sending an empty string.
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

// The whole -f list lands in a single signList entry, and the key depends on the flag text being
// non-empty, not on how many fields it yields.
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

  // Neither an unlisted number nor the negated 109 is refused; each is sent as given, without the
  // clock-in block.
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
  // Writes the content and returns its path. The unnamed stream is destroyed at the end of its
  // statement, so the file is flushed and closed before a test reads it. A second call in the same
  // test overwrites the first file.
  std::string file(const std::string& content) {
    const std::string path = (dir_ / "activity.json").string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // dir_ is initialised from scratch_, and members are initialised in declaration order, so
  // scratch_ has to stay first.
  testing::TempDir scratch_{"brivon-file"};
  const std::filesystem::path& dir_ = scratch_.path();
};

// A default fills only a key that is absent: paymentSwitch stays null and signStatus stays 2.
// isAiCreated is the exception, going from 1 to 2. The price 9.90 comes back as 9.9 because it is
// parsed as a number, not kept as text.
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
  // The file's two keys plus 20 filled in, isAiCreated among them.
  EXPECT_EQ(req->size(), 22u);
}

// Valid JSON that is not an object gets the same prefix as broken JSON; only a file that cannot be
// read gets the other one.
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
    // rfind with position 0 can match only at the start, so this is a prefix test. The cause after
    // the prefix is left open and only has to be non-empty.
    EXPECT_EQ(req.message().rfind(c.prefix, 0), 0u) << req.message();
    EXPECT_GT(req.message().size(), c.prefix.size()) << "the cause is named";
  }
}

}  // namespace
}  // namespace brivon::cmd
