#include "cmd/shared/api.h"

#include <gtest/gtest.h>

#include "support/fake_transport.h"

namespace brivon::cmd::api {
namespace {

TEST(Api, AsksForTheCodeWithStringIdPageAndScene) {
  client::FakeTransport transport;
  transport.on("POST /activity/getActivityCode", 200, R"({"status":1,"data":null})");
  client::Client c("http://svc", "wx123", "tok", transport);
  ASSERT_TRUE(fetchActivityCode(c, 45480).ok());
  const auto sent = transport.to("POST /activity/getActivityCode");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].url, "http://svc/activity/getActivityCode");
  EXPECT_EQ(sent[0].body,
            R"({"activityId":"45480","page":"pages/brivonGroupDetails/brivonGroupDetails",)"
            R"("scene":"id=45480\u0026st=see"})");
}

}  // namespace
}  // namespace brivon::cmd::api
