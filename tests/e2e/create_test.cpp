// create through the real binary: its refusals' exit status and report,
// and what a failed creation leaves remembered (the request bodies, the
// follow-up calls and what is printed are tested in-process, in
// src/cmd/activity/create_test.cpp).
#include "support/e2e/activity_fixture.h"

namespace brivon::e2e {
namespace {

using CreateTest = ActivityTest;

// A name, a start and an end are what flag mode insists on, as FlagModeNeedsNameAndTimes shows.
// The tests that use this set expect kDefaultCreateBody as the request, so a value changed here
// has to change there too.
const std::vector<std::string> kBasicFlags{"create",     "-n", "周末聚餐",  "-b",
                                           "2026-05-27", "-e", "2026-06-01"};

TEST_F(CreateTest, FileThatIsNoObjectIsRefusedBeforeAnyCall) {
  struct Case {
    const char* content;  // nullptr: the file does not exist
    std::string message;  // the start of it
  };
  // "null" and the array are valid JSON but no object, and the third text is cut off; these three
  // get the parse message, while the absent file gets the read message. Both messages end in ": "
  // because a detail follows, so the loop compares the start alone.
  const Case cases[] = {
      {"null", "解析JSON文件失败: "},
      {"[{\"name\":\"x\"}]", "解析JSON文件失败: "},
      {"{\"name\":", "解析JSON文件失败: "},
      {nullptr, "读取JSON文件失败: "},
  };
  for (const Case& c : cases) {
    // The home is shared by the whole loop, so bad.json still exists when the last case runs. That
    // case needs a name of its own to be missing.
    const auto path = box.file(c.content ? "bad.json" : "missing.json");
    if (c.content) box.writeFile(path, c.content);
    RunResult r = brivon({"create", "-F", path.string()});
    SCOPED_TRACE(c.content ? c.content : "missing");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Error: " + c.message, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // Checked once after the loop: the service logs requests across the cases, so a call made by any
  // one of them would show here.
  EXPECT_TRUE(svc.requests().empty());
  EXPECT_FALSE(std::filesystem::exists(box.configDir() / "last_create.json"));
}

TEST_F(CreateTest, FlagModeNeedsNameAndTimes) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string noName = "请指定活动名称: -n \"活动名\"";
  const std::string noTimes = "请指定活动时间: -b \"开始时间\" -e \"结束时间\"";
  // Each case leaves out one of the three flags. A missing start and a missing end share one
  // message, which names both.
  const Case cases[] = {
      {{"create", "-b", "2026-05-27", "-e", "2026-06-01"}, noName},
      {{"create", "-n", "聚餐", "-e", "2026-06-01"}, noTimes},
      {{"create", "-n", "聚餐", "-b", "2026-05-27"}, noTimes},
  };
  for (const Case& c : cases) {
    RunResult r = brivon(c.args);
    EXPECT_EQ(r.status, 1);
    // The report carries the message twice: first after "Error: " with the usage below it, then
    // alone as the last line. rfind(text, 0) can match at index 0 alone, so comparing it with 0 is
    // a prefix test.
    EXPECT_EQ(r.err.rfind("Error: " + c.message + "\nUsage:\n  brivon create [flags]\n", 0), 0u)
        << r.err;
    EXPECT_TRUE(r.err.ends_with("\n\n" + c.message + "\n")) << r.err;
  }
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(CreateTest, NotLoggedInComesFirst) {
  // Removing the stored login is enough to be logged out. The command is then run without any
  // flags, which would also be refused for the missing name, so the login message proves which
  // check comes first.
  std::filesystem::remove(box.configDir() / "config.json");
  RunResult r = brivon({"create"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 未登录，请先执行 brivon login\n", 0), 0u) << r.err;
  EXPECT_TRUE(svc.requests().empty());
}

struct FailedCreation {
  const char* label;
  std::string response;  // the whole envelope of the create call
  std::string message;   // the whole message, or its start when it ends in ": "
};

// GoogleTest finds this overload through the type's namespace and prints the label in place of the
// object's raw bytes.
void PrintTo(const FailedCreation& c, std::ostream* os) { *os << c.label; }

class CreateFailureTest : public ActivityTest,
                          public ::testing::WithParamInterface<FailedCreation> {};

TEST_P(CreateFailureTest, FailsAfterRememberingTheRequest) {
  const FailedCreation& c = GetParam();
  svc.on(kCreateRoute, c.response);
  RunResult r = brivon(kBasicFlags);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // A message ending in ": " is normally a prefix with a decoder's reason behind it. "创建活动失败: " is
  // the exception: the service refused with an empty msg, so nothing follows the colon and the
  // message is already whole.
  const bool exact = !c.message.ends_with(": ") || c.message == "创建活动失败: ";
  EXPECT_EQ(r.err.rfind("Error: " + c.message + (exact ? "\n" : ""), 0), 0u) << r.err;
  if (exact) {
    EXPECT_TRUE(r.err.ends_with("\n\n" + c.message + "\n")) << r.err;
  } else {
    // If nothing followed the prefix, the first newline would sit exactly at index size(). A
    // greater index proves that at least one character of a reason stands on that line.
    EXPECT_GT(r.err.find('\n'), ("Error: " + c.message).size()) << "the decoder says why";
  }
  // Nothing follows a failed creation, but the record was replaced.
  EXPECT_EQ(svc.requests().size(), 1u);
  // The record is compared as text, so this pins its two-space indentation as well as its members.
  EXPECT_EQ(lastCreate(), nlohmann::json::parse(kDefaultCreateBody).dump(2));
}

// The first two answers are refusals with status 0. The other three report success but carry no
// plain number as data: text, an object, or nothing at all. The labels become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Responses, CreateFailureTest,
    ::testing::Values(
        FailedCreation{"Refused", R"({"status":0,"msg":"名称重复"})", "创建活动失败: 名称重复"},
        FailedCreation{"RefusedSilently", R"({"status":0,"msg":""})", "创建活动失败: "},
        FailedCreation{"IdAsText", R"({"status":1,"data":"45480"})", "解析活动ID失败: "},
        FailedCreation{"IdAsObject", R"({"status":1,"data":{"id":45480}})", "解析活动ID失败: "},
        FailedCreation{"NoData", R"({"status":1})", "解析活动ID失败: "}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CreateTest, FlagModeSendsTheDefaultsAndRemembersThem) {
  scriptCreation();
  RunResult r = brivon(kBasicFlags);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The refused code call is a warning on standard output: the activity exists by then, so the
  // status stays 0 and standard error stays empty.
  EXPECT_EQ(r.out,
            "\n  ✅ 活动创建成功!\n  活动ID: 45480\n  活动Key: key-1\n"
            "  ⚠️  获取小程序码失败: 无码\n\n");

  const auto create = only(kCreateRoute);
  EXPECT_EQ(create.body, kDefaultCreateBody);
  EXPECT_EQ(create.header("Access-Token"), "tok-a");
  EXPECT_EQ(only(kDetailRoute).body, R"({"activityId":45480})");
  EXPECT_EQ(only(kCodeRoute).body,
            R"({"activityId":"45480","page":"pages/brivonGroupDetails/brivonGroupDetails",)"
            R"("scene":"id=45480\u0026st=see"})");
  // No signList: no form call. Nothing was opened.
  EXPECT_TRUE(svc.to(kFormRoute).empty());
  EXPECT_EQ(svc.requests().size(), 3u);
  EXPECT_TRUE(box.nothingOpened());

  EXPECT_EQ(lastCreate(), nlohmann::json::parse(kDefaultCreateBody).dump(2));
}

TEST_F(CreateTest, FileModeFillsTheMissingSwitchesOnly) {
  scriptCreation();
  // The file mixes the cases that matter: a switch with a value (isAiCreated), a switch that is
  // present but null (paymentSwitch), and many that are absent.
  box.writeFile(
      box.file("activity.json"),
      R"({"name":"文件活动","isAiCreated":1,"paymentSwitch":null,"beginTime":"2026-05-27",)"
      R"("fmActivityChargeItemVOS":[{"itemName":"票","unitPrice":9.90,"stock":100}],)"
      R"("signList":[{"signListName":"组","signField":[{"fieldName":"姓名","type":1}]}]})");
  // The flag-mode flags play no part in the request.
  RunResult r = brivon(
      {"create", "--file", box.file("activity.json").string(), "-t", "109", "-b", "2026-01-01"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n  ✅ 活动创建成功!\n  活动ID: 45480\n  填表项设置成功\n  活动Key: key-1\n"
            "  ⚠️  获取小程序码失败: 无码\n\n");
  // isAiCreated goes out as 2 although the file says 1, while the null paymentSwitch counts as
  // present and stays null. beginTime is the file's, not the one from -b, and no activityType
  // comes from -t. Keys are sorted and 9.90 is written as 9.9, because the body is parsed and
  // serialized again.
  const std::string body =
      R"({"activityBigType":1,"activityMode":1,"adminIfDel":2,"beginTime":"2026-05-27",)"
      R"("commentStatus":2,"confirmWord":"立即报名","copyStatus":1,"createSource":4,)"
      R"("fmActivityChargeItemVOS":[{"itemName":"票","stock":100,"unitPrice":9.9}],)"
      R"("giftStatus":2,"isAiCreated":2,"isTemplate":2,"is_it_over":1,)"
      R"("multipleActivitiesStatus":1,"name":"文件活动","paymentSwitch":null,)"
      R"("removeSignStatus":4,"shareStatus":1,"signInfoStatus":1,)"
      R"("signList":[{"signField":[{"fieldName":"姓名","type":1}],"signListName":"组"}],)"
      R"("signStatus":1,"updateSignInfo":1,"userIfDel":2,"verificationSwitch":1})";
  EXPECT_EQ(only(kCreateRoute).body, body);
  // The form travels twice: inside the creation body above, and again here under the id that the
  // creation returned.
  EXPECT_EQ(
      only(kFormRoute).body,
      R"({"id":45480,"signList":[{"signField":[{"fieldName":"姓名","type":1}],"signListName":"组"}]})");
  // What is remembered is the completed request, not the text of the file.
  EXPECT_EQ(lastCreate(), nlohmann::json::parse(body).dump(2));
}

}  // namespace
}  // namespace brivon::e2e
