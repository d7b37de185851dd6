// create through the real binary: its refusals' exit status and report,
// and what a failed creation leaves remembered (the request bodies, the
// follow-up calls and what is printed are tested in-process, in
// src/cmd/activity/create_test.cpp).
#include "support/e2e/activity_fixture.h"

namespace brivon::e2e {
namespace {

using CreateTest = ActivityTest;

const std::vector<std::string> kBasicFlags{"create",     "-n", "周末聚餐",  "-b",
                                           "2026-05-27", "-e", "2026-06-01"};

TEST_F(CreateTest, FileThatIsNoObjectIsRefusedBeforeAnyCall) {
  struct Case {
    const char* content;  // nullptr: the file does not exist
    std::string message;  // the start of it
  };
  const Case cases[] = {
      {"null", "解析JSON文件失败: "},
      {"[{\"name\":\"x\"}]", "解析JSON文件失败: "},
      {"{\"name\":", "解析JSON文件失败: "},
      {nullptr, "读取JSON文件失败: "},
  };
  for (const Case& c : cases) {
    const auto path = box.file(c.content ? "bad.json" : "missing.json");
    if (c.content) box.writeFile(path, c.content);
    RunResult r = brivon({"create", "-F", path.string()});
    SCOPED_TRACE(c.content ? c.content : "missing");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Error: " + c.message, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  }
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
  const Case cases[] = {
      {{"create", "-b", "2026-05-27", "-e", "2026-06-01"}, noName},
      {{"create", "-n", "聚餐", "-e", "2026-06-01"}, noTimes},
      {{"create", "-n", "聚餐", "-b", "2026-05-27"}, noTimes},
  };
  for (const Case& c : cases) {
    RunResult r = brivon(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Error: " + c.message + "\nUsage:\n  brivon create [flags]\n", 0), 0u)
        << r.err;
    EXPECT_TRUE(r.err.ends_with("\n\n" + c.message + "\n")) << r.err;
  }
  EXPECT_TRUE(svc.requests().empty());
}

TEST_F(CreateTest, NotLoggedInComesFirst) {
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

void PrintTo(const FailedCreation& c, std::ostream* os) { *os << c.label; }

class CreateFailureTest : public ActivityTest,
                          public ::testing::WithParamInterface<FailedCreation> {};

TEST_P(CreateFailureTest, FailsAfterRememberingTheRequest) {
  const FailedCreation& c = GetParam();
  svc.on(kCreateRoute, c.response);
  RunResult r = brivon(kBasicFlags);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  const bool exact = !c.message.ends_with(": ") || c.message == "创建活动失败: ";
  EXPECT_EQ(r.err.rfind("Error: " + c.message + (exact ? "\n" : ""), 0), 0u) << r.err;
  if (exact) {
    EXPECT_TRUE(r.err.ends_with("\n\n" + c.message + "\n")) << r.err;
  } else {
    EXPECT_GT(r.err.find('\n'), ("Error: " + c.message).size()) << "the decoder says why";
  }
  // Nothing follows a failed creation, but the record was replaced.
  EXPECT_EQ(svc.requests().size(), 1u);
  EXPECT_EQ(lastCreate(), nlohmann::json::parse(kDefaultCreateBody).dump(2));
}

INSTANTIATE_TEST_SUITE_P(
    Responses, CreateFailureTest,
    ::testing::Values(
        FailedCreation{"Refused", R"({"status":0,"msg":"名称重复"})", "创建活动失败: 名称重复"},
        FailedCreation{"RefusedSilently", R"({"status":0,"msg":""})", "创建活动失败: "},
        FailedCreation{"IdAsText", R"({"status":1,"data":"45480"})", "解析活动ID失败: "},
        FailedCreation{"IdAsObject", R"({"status":1,"data":{"id":45480}})", "解析活动ID失败: "},
        FailedCreation{"NoData", R"({"status":1})", "解析活动ID失败: "}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace brivon::e2e
