// copy through the real binary: its refusals' exit status and report, and
// what they leave stored (the summary and plan, the name question, the
// converted form, the stored last creation and the follow-up calls are
// tested in-process, in src/cmd/activity/copy_test.cpp).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/copy_source.h"
#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

using namespace testing::copying;

class CopyCommandTest : public ServiceTest {
 protected:
  CopyCommandTest() { box.login(); }
  // The detail route is asked twice in one copy, first for the source and then for the new
  // activity. The answers are used in the order they are scripted, so the source has to come
  // first.
  void serveSource(const std::string& groups = kSourceGroups) {
    svc.ok(kDetailRoute, sourceDetail(groups));
    svc.ok(kDetailRoute, R"({"activityDetail":{"id":50001,"activityKey":"new-key"}})");
  }
  // Parsed, so the comparison covers the members and values but not the layout of the stored file.
  nlohmann::json lastCreate() const {
    return nlohmann::json::parse(box.readFile(box.configDir() / "last_create.json"));
  }
};

TEST_F(CopyCommandTest, RefusedCreationFailsAfterStoringTheRequest) {
  serveSource();
  svc.refuse(kCreateRoute, "名称重复");
  RunResult r = brivon({"copy", "45480", "-n", "X"});
  EXPECT_EQ(r.status, 1);
  // rfind with position 0 matches at the start or not at all, so this is a prefix check. The
  // message is expected twice: first after "Error: ", then once more as the last line.
  EXPECT_EQ(r.err.rfind("Error: 创建活动失败: 名称重复\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n\n创建活动失败: 名称重复\n")) << r.err;
  // The request is written to disk before it is sent, so a refused creation leaves a complete
  // record, groups included.
  EXPECT_EQ(lastCreate(), nlohmann::json::parse(createBody("X", kCopiedGroups)));
  EXPECT_TRUE(svc.to(kFormRoute).empty());
}

TEST_F(CopyCommandTest, RefusedSourceDetailFails) {
  svc.refuse(kDetailRoute, "活动不存在");
  RunResult r = brivon({"copy", "45480"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: 获取活动详情失败: 活动不存在\n", 0), 0u) << r.err;
  // Empty output although no name was given: the source is fetched before the summary or the name
  // question is printed.
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(std::filesystem::exists(box.configDir() / "last_create.json"));
}

}  // namespace
}  // namespace brivon::e2e
