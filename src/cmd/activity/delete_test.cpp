// delete in-process: one call, no question, the raw response shown.
#include "cmd/activity/delete.h"

#include "support/command_fixture.h"

namespace brivon::cmd {
namespace {

constexpr const char* kDeleteRoute = "POST /mine/delActivity";

using DeleteCommand = CommandFixture;

// The cases differ in the form of data: {"ok" : 1} keeps its inner spaces, so the text is shown as
// received, not parsed and written again, and a missing data prints nothing where null prints the
// word. The id is typed as +45480 and goes out as the number 45480.
TEST_F(DeleteCommand, DeletesWithoutAskingAndShowsTheRawResponse) {
  struct Case {
    std::string envelope;
    std::string shown;
  } cases[] = {
      {.envelope = R"({"status":1,"data":true})", .shown = "true"},
      {.envelope = R"({"status":1,"data":null})", .shown = "null"},
      {.envelope = R"({"status":1,"data":"已删除"})", .shown = "\"已删除\""},
      {.envelope = R"({"status":1,"data":{"ok" : 1}})", .shown = R"({"ok" : 1})"},
      {.envelope = R"({"status":1})", .shown = ""},
  };
  login("tok-a");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.envelope);
    // Without the reset, requests recorded by earlier cases would count in the size check below.
    transport.reset();
    transport.on(kDeleteRoute, 200, c.envelope);
    // Input is ready but never read: nothing is asked.
    Status s = run({"delete", "+45480"}, "n\n");
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(out(), "  ✅ 活动 45480 已删除 (响应: " + c.shown + ")\n");
    auto reqs = transport.to(kDeleteRoute);
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].body, R"({"activityId":45480})");
    EXPECT_EQ(client::headerOf(reqs[0], "Access-Token"), "tok-a");
  }
}

}  // namespace
}  // namespace brivon::cmd
