// update through the real binary: the merged flag-mode body, file mode with
// its follow-up calls, and every refusal.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

constexpr const char* kClockInRoute = "POST /activity/updatefmClockIn";
// The refusal prints this text twice, after "Error: " and again as the last lines.
constexpr const char* kNothingToChange =
    "请至少指定一个修改项: -n 名称, -b 开始时间, -e 结束时间, -c 描述\n"
    "或使用 --file 从JSON文件修改（支持填表项、打卡配置等）";

// The constructor stores a login, so every test here starts past the login check.
class UpdateCommandTest : public ServiceTest {
 protected:
  UpdateCommandTest() { box.login(); }
  // The name is fixed, so a second call in one test overwrites the first file.
  std::string file(const std::string& content) {
    const auto path = box.file("update.json");
    box.writeFile(path, content);
    return path.string();
  }
  // Compares only the beginning of standard error. A caller ends the message with a newline to pin
  // the whole line, or leaves it open where a parser's own wording follows.
  void expectFailure(const RunResult& r, const std::string& message) {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Error: " + message, 0), 0u) << r.err;
  }
};

// The update sends a full record, not a patch: the detail is laid over the defaults and the flag
// over both. Only content changes here, from 旧描述 to 新描述.
TEST_F(UpdateCommandTest, DescriptionOnlySendsTheWholeMergedActivity) {
  // Nulls keep the defaults (confirmWord, isTemplate) or stay away
  // (publisher); unknown detail keys and the detail's own signList go back.
  svc.ok(kDetailRoute, R"({"activityDetail":{"id":45480,"name":"周末聚餐","activityType":106,
      "beginTime":"2026-05-27 00:00:00","endTime":"2026-06-01 23:59:59","content":"旧描述",
      "fmStatus":"1","userId":7,"signNum":3,"price":9.90,
      "signList":[{"id":1,"signListName":"报名信息","signField":[]}],
      "publisher":null,"confirmWord":null,"isTemplate":null},"signList":[],"clockInfo":null})");
  svc.ok(kCreateRoute, "true");
  RunResult r = brivon({"update", "45480", "-c", "新描述"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "\n  ✅ 活动修改成功! (ID: 45480)\n  响应: true\n\n");
  EXPECT_EQ(svc.to(kDetailRoute).at(0).body, R"({"activityId":45480})");
  auto sent = svc.to(kCreateRoute);
  ASSERT_EQ(sent.size(), 1u);
  // Compared as text, which works because the JSON object writes its keys in sorted order;
  // is_it_over comes after isTemplate since '_' sorts after capital letters. The 9.90 of the
  // detail comes out as 9.9. The signList is the one inside activityDetail, not the empty one
  // beside it, and the null clockInfo adds no fmClockIn.
  EXPECT_EQ(
      sent[0].body,
      R"({"activityBigType":1,"activityMode":1,"activityType":106,"adminIfDel":2,)"
      R"("beginTime":"2026-05-27 00:00:00","commentStatus":2,"confirmWord":"立即报名",)"
      R"("content":"新描述","copyStatus":1,"createSource":4,"endTime":"2026-06-01 23:59:59",)"
      R"("fmStatus":"1","giftStatus":2,"goods":[],"id":45480,"isAiCreated":2,"isTemplate":2,)"
      R"("is_it_over":1,"modular":[],"multipleActivitiesStatus":1,"name":"周末聚餐",)"
      R"("paymentSwitch":0,"price":9.9,"projectVos":[],"rebateSwitch":0,"removeSignStatus":4,)"
      R"("shareStatus":1,"signInfoStatus":1,)"
      R"("signList":[{"id":1,"signField":[],"signListName":"报名信息"}],"signNum":3,)"
      R"("signStatus":1,"updateSignInfo":1,"userId":7,"userIfDel":2,"verificationSwitch":1})");
  // Flag mode ends with the one update, even though the body carries a signList.
  EXPECT_TRUE(svc.to(kFormRoute).empty());
  EXPECT_TRUE(svc.to(kClockInRoute).empty());
}

// The ID on the command line wins over the detail's 9, and its leading plus sign is accepted. An
// end given as a bare date is extended to the last second of that day. The echo has its own order,
// name, begin, end, whatever the order of the flags.
TEST_F(UpdateCommandTest, NameAndTimesAreEchoedAndClockInfoGoesBack) {
  svc.ok(kDetailRoute, R"({"activityDetail":{"id":9,"name":"旧"},"clockInfo":{}})");
  svc.ok(kCreateRoute, R"({"rows":1})");
  RunResult r = brivon({"update", "+45480", "-e", "2026-06-30", "-n", "新名称", "-b", " 明天 "});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n  ✅ 活动修改成功! (ID: 45480)\n  名称: 新名称\n  开始时间: 明天\n"
            "  结束时间: 2026-06-30 23:59:59\n  响应: {\"rows\":1}\n\n");
  auto body = nlohmann::json::parse(svc.to(kCreateRoute).at(0).body);
  EXPECT_EQ(body["name"], "新名称");
  EXPECT_EQ(body["beginTime"], "明天");  // trimmed as create trims; no smart time
  EXPECT_EQ(body["endTime"], "2026-06-30 23:59:59");
  // An empty clockInfo object is still sent back under the name fmClockIn, whereas a null one is
  // left out.
  EXPECT_EQ(body["fmClockIn"], nlohmann::json::object());
  EXPECT_EQ(body["id"], 45480);
  // Neither the detail nor a flag gave a description, and none is made up.
  EXPECT_FALSE(body.contains("content"));
}

// An empty -n counts as not given, so it cannot be used to blank the name.
TEST_F(UpdateCommandTest, NothingToChangeMakesNoCall) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"update", "45480"}, {"update", "45480", "-n", ""}}) {
    RunResult r = brivon(args);
    expectFailure(r, std::string(kNothingToChange) + "\nUsage:");
    EXPECT_TRUE(r.err.ends_with("\n\n" + std::string(kNothingToChange) + "\n")) << r.err;
  }
  EXPECT_TRUE(svc.requests().empty());
}

// The whole argument has to be a decimal integer: a fraction or a hex form is refused, not cut
// down to its leading digits.
TEST_F(UpdateCommandTest, IdIsStrict) {
  for (const char* id : {"abc", "12.5", "0x1F"}) {
    expectFailure(brivon({"update", id, "-n", "x"}), "活动ID必须是数字\n");
  }
  // The file is valid, so the ID is the only thing that can fail; file mode checks it as well.
  expectFailure(brivon({"update", "abc", "--file", file("{}")}), "活动ID必须是数字\n");
  EXPECT_TRUE(svc.requests().empty());
}

struct DetailCase {
  const char* name;
  // Passed to svc.on as it stands, so a row can break the envelope itself and not just the data in
  // it.
  std::string response;  // the whole envelope
  std::string message;   // the error's beginning
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

class UpdateDetailTest : public UpdateCommandTest,
                         public ::testing::WithParamInterface<DetailCase> {};

// The -n makes the request a real change, so the command gets as far as fetching the detail.
TEST_P(UpdateDetailTest, FailsWithoutAnUpdate) {
  const DetailCase& c = GetParam();
  svc.on(kDetailRoute, c.response);
  expectFailure(brivon({"update", "45480", "-n", "x"}), c.message);
  EXPECT_TRUE(svc.to(kCreateRoute).empty());
}

// A missing data key fails in parsing, while an explicit null parses and is then rejected as
// malformed. The same malformed message covers an activityDetail that is absent, null or not an
// object.
INSTANTIATE_TEST_SUITE_P(
    Details, UpdateDetailTest,
    ::testing::Values(
        DetailCase{"Refused", R"({"status":0,"msg":"活动不存在"})",
                   "获取活动详情失败: 活动不存在\n"},
        DetailCase{"DataIsArray", R"({"status":1,"data":[1]})", "解析活动详情失败: "},
        DetailCase{"DataMissing", R"({"status":1})", "解析活动详情失败: "},
        DetailCase{"DataNull", R"({"status":1,"data":null})", "活动详情数据格式异常\n"},
        DetailCase{"NoActivityDetail", R"({"status":1,"data":{"signList":[]}})",
                   "活动详情数据格式异常\n"},
        DetailCase{"NullActivityDetail", R"({"status":1,"data":{"activityDetail":null}})",
                   "活动详情数据格式异常\n"},
        DetailCase{"TextActivityDetail", R"({"status":1,"data":{"activityDetail":"x"}})",
                   "活动详情数据格式异常\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty activityDetail object is enough to go on with, so the failure here comes from the
// update call.
TEST_F(UpdateCommandTest, RefusedUpdateFails) {
  svc.ok(kDetailRoute, R"({"activityDetail":{}})");
  svc.refuse(kCreateRoute, "无权修改");
  RunResult r = brivon({"update", "45480", "-n", "x"});
  expectFailure(r, "修改活动失败: 无权修改\n");
  EXPECT_TRUE(r.err.ends_with("\n\n修改活动失败: 无权修改\n")) << r.err;
}

// With --file the -n flag is ignored and no detail is fetched. The file is laid over the defaults,
// so activityMode is 2 and the null isTemplate stays null, but the file's id 1 gives way to 45480.
// The follow-up calls depend on the keys being present, not on their content: an empty signList
// and a null fmClockIn each cause one.
TEST_F(UpdateCommandTest, FileModeUsesOnlyTheFileAndFollowsUp) {
  const std::string path = file(
      R"({"name":"A","activityMode":2,"isTemplate":null,"id":1,"signList":[],"fmClockIn":null,"unitPrice":9.90})");
  svc.ok(kCreateRoute, R"("u1")");
  svc.ok(kFormRoute, "null");
  svc.ok(kClockInRoute, "null");
  RunResult r = brivon({"update", "45480", "-n", "X", "--file", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n  📝 正在修改活动 (ID: 45480)...\n  ✅ 活动基本信息更新成功\n  ✅ 填表项更新成功\n"
            "  ✅ 打卡配置更新成功\n  响应: \"u1\"\n\n");
  EXPECT_TRUE(svc.to(kDetailRoute).empty());
  EXPECT_EQ(svc.to(kCreateRoute).at(0).body,
            R"({"activityBigType":1,"activityMode":2,"adminIfDel":2,"commentStatus":2,)"
            R"("confirmWord":"立即报名","copyStatus":1,"createSource":4,"fmClockIn":null,)"
            R"("giftStatus":2,"id":45480,"isTemplate":null,"is_it_over":1,)"
            R"("multipleActivitiesStatus":1,"name":"A","paymentSwitch":0,"removeSignStatus":4,)"
            R"("shareStatus":1,"signInfoStatus":1,"signList":[],"signStatus":1,"unitPrice":9.9,)"
            R"("updateSignInfo":1,"userIfDel":2,"verificationSwitch":1})");
  // Each follow-up repeats the ID and its own key, nothing else from the file.
  EXPECT_EQ(svc.to(kFormRoute).at(0).body, R"({"id":45480,"signList":[]})");
  EXPECT_EQ(svc.to(kClockInRoute).at(0).body, R"({"fmClockIn":null,"id":45480})");
}

// An empty object is a valid file and sends the defaults alone.
TEST_F(UpdateCommandTest, FileWithoutFormOrClockInMakesOneCall) {
  svc.ok(kCreateRoute, "1");
  RunResult r = brivon({"update", "45480", "-F", file("{}")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "\n  📝 正在修改活动 (ID: 45480)...\n  ✅ 活动基本信息更新成功\n  响应: 1\n\n");
  EXPECT_EQ(svc.requests().size(), 1u);
  // This set of defaults is smaller than the one flag mode sends: goods, modular, projectVos,
  // rebateSwitch and isAiCreated are absent.
  EXPECT_EQ(svc.to(kCreateRoute).at(0).body,
            R"({"activityBigType":1,"activityMode":1,"adminIfDel":2,"commentStatus":2,)"
            R"("confirmWord":"立即报名","copyStatus":1,"createSource":4,"giftStatus":2,"id":45480,)"
            R"("isTemplate":2,"is_it_over":1,"multipleActivitiesStatus":1,"paymentSwitch":0,)"
            R"("removeSignStatus":4,"shareStatus":1,"signInfoStatus":1,"signStatus":1,)"
            R"("updateSignInfo":1,"userIfDel":2,"verificationSwitch":1})");
}

// The basic update has already taken effect by then, so a refused follow-up gives a warning and
// exit status 0. The refused form does not keep the clock-in call from being made.
TEST_F(UpdateCommandTest, FollowUpRefusalsOnlyWarn) {
  svc.ok(kCreateRoute, "true");
  svc.refuse(kFormRoute, "表单错误");
  svc.refuse(kClockInRoute, "非打卡活动");
  RunResult r =
      brivon({"update", "45480", "--file",
              file(R"({"signList":[{"signListName":"a"}],"fmClockIn":{"beginTime":"00:00"}})")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n  📝 正在修改活动 (ID: 45480)...\n  ✅ 活动基本信息更新成功\n"
            "  ⚠️  填表项更新失败: 表单错误\n  ⚠️  打卡配置更新失败: 非打卡活动\n  响应: "
            "true\n\n");
  EXPECT_EQ(svc.to(kFormRoute).at(0).body, R"({"id":45480,"signList":[{"signListName":"a"}]})");
  EXPECT_EQ(svc.to(kClockInRoute).at(0).body, R"({"fmClockIn":{"beginTime":"00:00"},"id":45480})");
}

// The progress line is printed before the call and stays on standard output even when the update
// is refused.
TEST_F(UpdateCommandTest, RefusedFileUpdateStopsBeforeTheFollowUps) {
  svc.refuse(kCreateRoute, "无权修改");
  RunResult r = brivon({"update", "45480", "--file", file(R"({"signList":[],"fmClockIn":{}})")});
  expectFailure(r, "修改活动失败: 无权修改\n");
  EXPECT_EQ(r.out, "\n  📝 正在修改活动 (ID: 45480)...\n");
  EXPECT_EQ(svc.requests().size(), 1u);
}

struct FileCase {
  const char* name;
  // An empty string makes the test pass a path it never writes.
  std::string content;  // empty: no such file
  std::string message;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class UpdateFileErrorTest : public UpdateCommandTest,
                            public ::testing::WithParamInterface<FileCase> {};

// The file is read before the progress line is printed, hence the empty standard output.
TEST_P(UpdateFileErrorTest, FailsBeforeAnyCall) {
  const FileCase& c = GetParam();
  const std::string path = c.content.empty() ? box.file("missing.json").string() : file(c.content);
  RunResult r = brivon({"update", "45480", "--file", path});
  expectFailure(r, c.message);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(svc.requests().empty());
}

// null, an array and a string are valid JSON, but only an object is accepted, so they get the same
// prefix as broken syntax.
INSTANTIATE_TEST_SUITE_P(Files, UpdateFileErrorTest,
                         ::testing::Values(FileCase{"Missing", "", "读取JSON文件失败: "},
                                           FileCase{"Null", "null", "解析JSON文件失败: "},
                                           FileCase{"Array", R"([{"name":"A"}])",
                                                    "解析JSON文件失败: "},
                                           FileCase{"Text", R"("A")", "解析JSON文件失败: "},
                                           FileCase{"NotJson", "{name:", "解析JSON文件失败: "}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivon::e2e
