// copy through the real binary: the summary and plan, the name question,
// the converted form, the stored last creation and the follow-up calls.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {
namespace {

// Two groups: one with a plain field and a deleted choice field with
// quotas, one without fields.
const std::string kSourceGroups = R"([
  {"id":11,"activityId":45480,"signListName":"报名信息","ifDel":2,"signField":[
    {"id":101,"activityId":45480,"fieldName":"姓名","type":1,"isRequired":1,"sort":0,"content":"","isOpen":1,"ifDel":2},
    {"id":102,"activityId":45480,"fieldName":"性别","type":2,"isRequired":0,"sort":1,"content":"男,女","isOpen":1,"ifDel":1,
     "fmFieldNumList":[{"filedNumId":1,"itemId":5,"value":"男","maxNum":-1,"ifDel":2}]}]},
  {"id":12,"activityId":45480,"signListName":"附加","ifDel":1,"signField":[]}])";

// What a copy sends for kSourceGroups: ids, activityId, isOpen, ifDel and quotas are dropped, and
// so is an empty content, while isRequired 0 and sort 0 stay. The choice field marked ifDel 1 is
// copied too and loses its mark. An empty field list turns into null.
const std::string kCopiedGroups =
    R"([{"signField":[{"fieldName":"姓名","isRequired":1,"sort":0,"type":1},)"
    R"({"content":"男,女","fieldName":"性别","isRequired":0,"sort":1,"type":2}],"signListName":"报名信息"},)"
    R"({"signField":null,"signListName":"附加"}])";

// The groups text is pasted in as raw JSON, so callers can pass "[]" or "null" as well as an
// array. clockInfo is there so that the exact comparison of the create body shows it is not
// carried over.
std::string sourceDetail(const std::string& groups, int type = 106) {
  return R"({"activityDetail":{"id":45480,"name":"周末聚餐","activityKey":"src-key","activityType":)" +
         std::to_string(type) +
         R"(,"beginTime":"2026-05-27 00:00:00","endTime":"2026-06-01 23:59:59","fmStatus":"1"},"signList":)" +
         groups + R"(,"clockInfo":{"clockFrequencyType":3}})";
}

// The creation defaults with the copied members, keys in byte order.
std::string createBody(const std::string& name, const std::string& groups, int type = 106) {
  std::string body =
      R"({"activityBigType":1,"activityMode":1,"activityType":)" + std::to_string(type) +
      R"(,"adminIfDel":2,"beginTime":"2026-05-27 00:00:00","commentStatus":2,)"
      R"("confirmWord":"立即报名","copyStatus":1,"createSource":4,)"
      R"("endTime":"2026-06-01 23:59:59","giftStatus":2,"goods":[],"isAiCreated":2,)"
      R"("isTemplate":2,"is_it_over":1,"modular":[],"multipleActivitiesStatus":1,"name":")" +
      name +
      R"(","paymentSwitch":0,"projectVos":[],"rebateSwitch":0,"removeSignStatus":4,)"
      R"("shareStatus":1,"signInfoStatus":1,)";
  // Empty groups leave the member out altogether instead of sending null. Its place between
  // signInfoStatus and signStatus follows the byte order of the keys, since the bodies are
  // compared as text.
  if (!groups.empty()) body += R"("signList":)" + groups + ",";
  body += R"("signStatus":1,"updateSignInfo":1,"userIfDel":2,"verificationSwitch":1})";
  return body;
}

const std::string kSummary =
    "\n  复制活动\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n  源活动: 周末聚餐 (ID: 45480)\n"
    "  活动类型: brivon报名\n  活动时间: 2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n";

// Ends right after the question with no line break, because piped answers are not echoed; whatever
// the command prints next follows directly.
std::string plan(const std::string& name, const std::string& formLine) {
  return "\n  即将创建:\n    名称: " + name +
         "\n    类型: brivon报名\n    时间: 2026-05-27 00:00:00 ~ 2026-06-01 23:59:59\n    "
         "填表项: " +
         formLine + "\n\n    确认创建 [Y/n]: ";
}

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

TEST_F(CopyCommandTest, NamedCopyCreatesWithTheSourceForm) {
  serveSource();
  svc.ok(kCreateRoute, "50001");
  svc.ok(kFormRoute, "null");
  // The name comes from -n, so the single empty line answers the confirmation and takes its
  // default, yes.
  RunResult r = brivon({"copy", "45480", "-n", "周末聚餐第二期"}, "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Both counts say 2 although the second group has no fields: groups are counted, not fields.
  EXPECT_EQ(r.out, kSummary + "  填表项: 2 个分组\n" + plan("周末聚餐第二期", "复制 (2 个分组)") +
                       "\n  活动复制创建成功!\n  新活动ID: 50001\n  填表项设置成功\n"
                       "  活动Key: new-key\n\n");

  auto details = svc.to(kDetailRoute);
  // Stops the test here if a call is missing, since the lines below index into the list.
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].body, R"({"activityId":45480})");
  EXPECT_EQ(details[1].body, R"({"activityId":50001})");
  // No clock-in settings travel, whatever --with-clockin says.
  const std::string expected = createBody("周末聚餐第二期", kCopiedGroups);
  auto created = svc.to(kCreateRoute);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].body, expected);
  auto form = svc.to(kFormRoute);
  ASSERT_EQ(form.size(), 1u);
  // The groups travel twice: inside the create request, and again in this call under the id the
  // creation returned.
  EXPECT_EQ(form[0].body, R"({"id":50001,"signList":)" + kCopiedGroups + "}");
  EXPECT_EQ(lastCreate(), nlohmann::json::parse(expected));
  EXPECT_TRUE(box.nothingOpened());  // no sharing step
}

// One run of the name dialogue: the piped input, the name the plan must show, and whether a create
// request may follow.
struct NameCase {
  const char* name;
  std::string input;
  std::string newName;
  bool created;
};

// GoogleTest uses this to print the parameter in failure messages; otherwise it would dump the
// bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class CopyNameTest : public CopyCommandTest, public ::testing::WithParamInterface<NameCase> {};

// Both questions read the run's one input reader, so lines piped together
// answer them in order.
TEST_P(CopyNameTest, AsksForTheNameThenConfirms) {
  const NameCase& c = GetParam();
  // No groups, so the expected body has no signList and no answer for the form route is needed.
  serveSource("[]");
  svc.ok(kCreateRoute, "50001");
  RunResult r = brivon({"copy", "45480"}, c.input);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string asked =
      kSummary + "  填表项: 0 个分组\n\n  新活动名称 [周末聚餐]: " + plan(c.newName, "不复制");
  // Just the common beginning is compared, because the text after the confirmation depends on the
  // answer.
  EXPECT_EQ(r.out.substr(0, asked.size()), asked) << r.out;
  EXPECT_EQ(svc.to(kCreateRoute).size(), c.created ? 1u : 0u);
  if (!c.created) {
    EXPECT_EQ(r.out.substr(asked.size()), "  已取消。\n");
  }
  // Stored before the confirmation, so a declined copy can still be redone.
  EXPECT_EQ(lastCreate(), nlohmann::json::parse(createBody(c.newName, "")));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CopyNameTest,
    ::testing::Values(NameCase{"EnterKeepsTheSourceName", "\n\n", "周末聚餐", true},
                      NameCase{"EndOfInputKeepsItAndConfirms", "", "周末聚餐", true},
                      NameCase{"TypedNameIsTrimmed", " 第三期　\ny\n", "第三期", true},
                      NameCase{"NameThenDecline", "第三期\nn\n", "第三期", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyCommandTest, WithoutTheFormSendsNoGroups) {
  serveSource();
  svc.ok(kCreateRoute, "50001");
  RunResult r = brivon({"copy", "45480", "-n", "X", "--with-signlist=false"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The summary describes the source and still reports 2 groups; the plan describes the copy and
  // says 不复制.
  EXPECT_EQ(r.out, kSummary + "  填表项: 2 个分组\n" + plan("X", "不复制") +
                       "\n  活动复制创建成功!\n  新活动ID: 50001\n  活动Key: new-key\n\n");
  EXPECT_EQ(svc.to(kCreateRoute).at(0).body, createBody("X", ""));
  EXPECT_TRUE(svc.to(kFormRoute).empty());
}

// A null signList counts as 0 groups, like the empty array in the name tests, and the form is
// neither announced as copied nor sent.
TEST_F(CopyCommandTest, SourceWithoutGroupsMakesNoFormCall) {
  serveSource("null");
  svc.ok(kCreateRoute, "50001");
  RunResult r = brivon({"copy", "45480", "-n", "X"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  填表项: 0 个分组\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    填表项: 不复制\n"), std::string::npos) << r.out;
  EXPECT_TRUE(svc.to(kFormRoute).empty());
}

// An id that arrives as text is not converted: "50001" becomes 0, and that 0 goes into the form
// call and the second detail call. The create command treats the same answer as an error, so the
// two commands must not be assumed to share this rule.
TEST_F(CopyCommandTest, NonNumericNewIdIsZeroAndStillUsed) {
  serveSource();
  svc.ok(kCreateRoute, R"("50001")");
  svc.ok(kFormRoute, "null");
  RunResult r = brivon({"copy", "45480", "-n", "X"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  新活动ID: 0\n"), std::string::npos) << r.out;
  // at() throws when the call is missing, which fails the test instead of reading past the end of
  // the list.
  EXPECT_EQ(svc.to(kFormRoute).at(0).body, R"({"id":0,"signList":)" + kCopiedGroups + "}");
  EXPECT_EQ(svc.to(kDetailRoute).at(1).body, R"({"activityId":0})");
}

// Cut off, not rounded: 50001.9 gives 50001, where rounding would give 50002.
TEST_F(CopyCommandTest, FractionalNewIdIsTruncated) {
  serveSource();
  svc.ok(kCreateRoute, "50001.9");
  svc.ok(kFormRoute, "null");
  RunResult r = brivon({"copy", "45480", "-n", "X"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  新活动ID: 50001\n"), std::string::npos) << r.out;
}

// An argument that is not a number becomes activity 0 and is still requested, unlike edit and
// delete, which refuse it. The null detail then leaves name and times empty and the type 0, hence
// the two spaces before "(ID: 0)" and the bare "~".
TEST_F(CopyCommandTest, NonNumericSourceIdCopiesActivityZero) {
  svc.ok(kDetailRoute, "null");
  svc.ok(kCreateRoute, "1");
  RunResult r = brivon({"copy", "abc", "-n", "X"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(svc.to(kDetailRoute).at(0).body, R"({"activityId":0})");
  EXPECT_TRUE(
      r.out.starts_with("\n  复制活动\n  ━━━━━━━━━━━━━━━━━━━━━━━━━━━━\n"
                        "  源活动:  (ID: 0)\n  活动类型: 类型0\n  活动时间:  ~ \n"
                        "  填表项: 0 个分组\n"))
      << r.out;
}

// Scripts the detail route itself instead of calling serveSource, because the second detail answer
// has to be a refusal. That refusal prints nothing and merely leaves out the key line, while the
// refused form call gets a line with its reason. The exit status stays 0 because the activity
// already exists.
TEST_F(CopyCommandTest, FollowUpFailuresOnlyWarn) {
  svc.ok(kDetailRoute, sourceDetail(kSourceGroups));
  svc.refuse(kDetailRoute, "稍后再试");
  svc.ok(kCreateRoute, "50001");
  svc.refuse(kFormRoute, "表单错误");
  RunResult r = brivon({"copy", "45480", "-n", "X"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(
      r.out.ends_with("\n  活动复制创建成功!\n  新活动ID: 50001\n  填表项设置失败: 表单错误\n\n"))
      << r.out;
}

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
