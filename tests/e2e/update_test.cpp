// update through the real binary: every refusal's exit status and report
// (the merged flag-mode body and file mode with its follow-up calls are
// tested in-process, in src/cmd/activity/update_test.cpp).
#include <gtest/gtest.h>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

// The refusal's whole text. It shows up twice on standard error: right after "Error: " with the
// usage below it, and once more as the closing lines.
constexpr const char* kNothingToChange =
    "请至少指定一个修改项: -n 名称, -b 开始时间, -e 结束时间, -c 描述\n"
    "或使用 --file 从JSON文件修改（支持填表项、打卡配置等）";

class UpdateCommandTest : public ServiceTest {
 protected:
  UpdateCommandTest() { box.login(); }
  // Each call uses the same path in the box, so a test can have one update file at a time.
  std::string file(const std::string& content) {
    const auto path = box.file("update.json");
    box.writeFile(path, content);
    return path.string();
  }
  // rfind with position 0 is a prefix test, so `message` may be just the beginning of the report.
  // A message that ends in a newline also pins where the first line stops.
  void expectFailure(const RunResult& r, const std::string& message) {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Error: " + message, 0), 0u) << r.err;
  }
};

// A name given as the empty string counts as no change, just like leaving the flag out.
TEST_F(UpdateCommandTest, NothingToChangeMakesNoCall) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"update", "45480"}, {"update", "45480", "-n", ""}}) {
    RunResult r = brivon(args);
    expectFailure(r, std::string(kNothingToChange) + "\nUsage:");
    EXPECT_TRUE(r.err.ends_with("\n\n" + std::string(kNothingToChange) + "\n")) << r.err;
  }
  // Both runs talk to the same service, so one look at its log after the loop covers them both.
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(UpdateCommandTest, IdIsStrict) {
  // "12.5" and "0x1F" start with digits, so a parser that stops at the first bad character would
  // read them as 12 and 0. The whole word has to be a number.
  for (const char* id : {"abc", "12.5", "0x1F"}) {
    expectFailure(brivon({"update", id, "-n", "x"}), "活动ID必须是数字\n");
  }
  // File mode checks the id too. The file holds a valid JSON object, so the refusal can't be
  // blamed on its content.
  expectFailure(brivon({"update", "abc", "--file", file("{}")}), "活动ID必须是数字\n");
  EXPECT_TRUE(svc.requests().empty());
}

struct DetailCase {
  const char* name;
  std::string response;  // the whole envelope
  std::string message;   // the error's beginning
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in its
// output instead of the struct's raw bytes.
void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

class UpdateDetailTest : public UpdateCommandTest,
                         public ::testing::WithParamInterface<DetailCase> {};

// The update itself goes to kCreateRoute, so an empty list there shows that a bad detail stops the
// command before it changes anything.
TEST_P(UpdateDetailTest, FailsWithoutAnUpdate) {
  const DetailCase& c = GetParam();
  svc.on(kDetailRoute, c.response);
  expectFailure(brivon({"update", "45480", "-n", "x"}), c.message);
  EXPECT_TRUE(svc.to(kCreateRoute).empty());
}

// Messages ending in ": " leave the decoder's words after them open, while those ending in a
// newline are complete lines. Data that is an array or missing fails as a decoding error, but null
// data, or an activityDetail that is missing, null or text, is reported as a malformed detail.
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

// An empty activityDetail object is enough to pass the detail checks, so the failure comes from
// the update call.
TEST_F(UpdateCommandTest, RefusedUpdateFails) {
  svc.ok(kDetailRoute, R"({"activityDetail":{}})");
  svc.refuse(kCreateRoute, "无权修改");
  RunResult r = brivon({"update", "45480", "-n", "x"});
  expectFailure(r, "修改活动失败: 无权修改\n");
  EXPECT_TRUE(r.err.ends_with("\n\n修改活动失败: 无权修改\n")) << r.err;
}

TEST_F(UpdateCommandTest, RefusedFileUpdateStopsBeforeTheFollowUps) {
  svc.refuse(kCreateRoute, "无权修改");
  RunResult r = brivon({"update", "45480", "--file", file(R"({"signList":[],"fmClockIn":{}})")});
  expectFailure(r, "修改活动失败: 无权修改\n");
  EXPECT_EQ(r.out, "\n  📝 正在修改活动 (ID: 45480)...\n");
  // The single request is the refused update. File mode has therefore not fetched the detail
  // first, and nothing was sent for signList or fmClockIn.
  EXPECT_EQ(svc.requests().size(), 1u);
}

struct FileCase {
  const char* name;
  std::string content;  // empty: no such file
  std::string message;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class UpdateFileErrorTest : public UpdateCommandTest,
                            public ::testing::WithParamInterface<FileCase> {};

TEST_P(UpdateFileErrorTest, FailsBeforeAnyCall) {
  const FileCase& c = GetParam();
  // missing.json is never written, so the read itself fails.
  const std::string path = c.content.empty() ? box.file("missing.json").string() : file(c.content);
  RunResult r = brivon({"update", "45480", "--file", path});
  expectFailure(r, c.message);
  // The progress line seen in a refused file update must not appear here, because the file is read
  // and parsed before it is printed.
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(svc.requests().empty());
}

// null, an array and a text are valid JSON but not objects, and they get the same prefix as text
// that isn't JSON at all.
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
