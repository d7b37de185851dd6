#include "cmd/shared/api.h"

#include <cstdint>
#include <string>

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

TEST(ParseCreatedID, NumbersTruncateAndNullIsZero) {
  struct Case {
    std::string data;
    std::int64_t id;
  };
  const Case cases[] = {
      {"45480", 45480},   {"45480.0", 45480}, {"45480.9", 45480},  {"-3.7", -3},
      {"4.548e4", 45480}, {"null", 0},        {"1e30", INT64_MAX}, {"-1e30", INT64_MIN},
  };
  for (const Case& c : cases) {
    auto id = parseCreatedID(c.data);
    ASSERT_TRUE(id.ok()) << c.data << ": " << id.message();
    EXPECT_EQ(*id, c.id) << c.data;
  }
}

TEST(ParseCreatedID, AnythingButANumberFails) {
  for (std::string data : {"\"45480\"", "{\"id\":1}", "[1]", "true", ""}) {
    auto id = parseCreatedID(data);
    ASSERT_FALSE(id.ok()) << data;
    EXPECT_FALSE(id.message().empty()) << data;
  }
  EXPECT_EQ(parseCreatedID("\"45480\"").message(),
            "json: cannot unmarshal string into value of type float64");
}

}  // namespace
}  // namespace brivon::cmd::api
