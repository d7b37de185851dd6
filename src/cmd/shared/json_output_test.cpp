/*
 * Checks where each kind of output lands when a command runs with and without --json. The fixture
 * gives every stream of the Context its own string buffer, so a line sent to the wrong place shows
 * up in a comparison. One test inspects the redirected copy directly; the others pass small bodies
 * to runWithJsonReply and compare the buffers afterwards.
 */
#include "cmd/shared/json_output.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/config.h"
#include "prompt/prompt.h"
#include "support/fake_transport.h"

namespace brivon::cmd {
namespace {

// A context over string streams, with fakes that tell themselves apart
// from the real ones.
class JsonReplyTest : public ::testing::Test {
 protected:
  JsonReplyTest() {
    // Records the target instead of opening a viewer, which lets a test see that a copied context
    // still calls this same function.
    ctx.openURL = [this](const std::string& target) { opened.push_back(target); };
    ctx.today = [] { return platform::Date{2026, 5, 27}; };
    ctx.server = "https://svc.test";
    ctx.appid = "wxapp";
  }

  // Holds a single "y" answer, enough for one confirmation.
  std::istringstream in{"y\n"};
  std::ostringstream out;
  std::ostringstream err;
  std::ostringstream rawOut;
  std::ostringstream rawErr;
  prompt::StreamLineReader reader{in};
  config::Store store{"/nonexistent/.brivon"};
  client::FakeTransport transport;
  // Refers to the streams, reader, store and transport above. Members are constructed in
  // declaration order, so these must stay declared before it.
  Context ctx{{prompt::Console{reader, out}, out, err, rawOut, rawErr}, {store, transport}};
  std::vector<std::string> opened;
};

TEST_F(JsonReplyTest, HumanLinesMoveWhileEverythingElseStays) {
  std::ostringstream lines;
  Context copy = withHumanLinesTo(ctx, lines);
  // Addresses are compared because the copy must refer to the same objects, not to equal ones.
  EXPECT_EQ(&copy.out, &lines);
  EXPECT_EQ(&copy.console.out, &lines);
  EXPECT_EQ(&copy.err, &err);
  EXPECT_EQ(&copy.rawOut, &rawOut);
  EXPECT_EQ(&copy.rawErr, &rawErr);
  EXPECT_EQ(&copy.console.reader, &reader);
  EXPECT_EQ(&copy.store, &store);
  EXPECT_EQ(&copy.transport, &transport);
  EXPECT_EQ(copy.server, "https://svc.test");
  EXPECT_EQ(copy.appid, "wxapp");
  EXPECT_EQ(copy.today().day, 27);
  copy.openURL("poster.png");
  EXPECT_EQ(opened, std::vector<std::string>{"poster.png"});
  // The question appears in lines while the answer comes from the original input.
  EXPECT_EQ(prompt::promptConfirm(copy.console, "  确认"), 1);
  EXPECT_EQ(lines.str(), "    确认 [Y/n]: ");
  EXPECT_EQ(out.str(), "");
}

TEST_F(JsonReplyTest, WithoutJsonTheBodyRunsOnTheContextAsItIs) {
  Status s = runWithJsonReply(ctx, false, [this](Context& c) -> Result<JsonReply> {
    // Same address: without --json no copy is made, and the returned reply is not printed.
    EXPECT_EQ(&c, &ctx);
    c.out << "  响应: {\"a\":1}\n";
    return JsonReply("{\"a\":1}");
  });
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(out.str(), "  响应: {\"a\":1}\n");
  EXPECT_EQ(err.str(), "");
}

// The odd spelling is deliberate input: 1.50 must keep its zero and b must stay ahead of a, which
// parsing and rewriting the values could lose.
TEST_F(JsonReplyTest, WithJsonTheReplyIsAloneOnOutputAndTheRestOnErrors) {
  Status s = runWithJsonReply(ctx, true, [](Context& c) -> Result<JsonReply> {
    c.out << "  响应: {\"b\":1.50,\"a\":[]}\n";
    return JsonReply("{\"b\":1.50,\"a\":[]}");
  });
  ASSERT_TRUE(s.ok()) << s.message();
  // The reply goes out byte for byte, past the display filter of `out`.
  EXPECT_EQ(rawOut.str(), "{\n  \"b\": 1.50,\n  \"a\": []\n}\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "  响应: {\"b\":1.50,\"a\":[]}\n");
}

// Both cases leave rawOut empty but differ in status: declining is ok, a failure comes back with
// its message unchanged. The cancel notice still reaches err.
TEST_F(JsonReplyTest, NoReplyOrAFailurePrintsNothing) {
  Status none = runWithJsonReply(ctx, true, [](Context& c) -> Result<JsonReply> {
    c.out << "  已取消。\n";
    return JsonReply();
  });
  ASSERT_TRUE(none.ok());
  Status failed = runWithJsonReply(
      ctx, true, [](Context&) -> Result<JsonReply> { return Error{"提前结束活动失败: 无权操作"}; });
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.message(), "提前结束活动失败: 无权操作");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(rawOut.str(), "");
  EXPECT_EQ(err.str(), "  已取消。\n");
}

}  // namespace
}  // namespace brivon::cmd
