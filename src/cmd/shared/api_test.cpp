/*
 * Drives the API calls against a FakeTransport that answers each "METHOD path" with a canned
 * envelope, then checks both what a call returned and what it sent. Each network test builds a
 * Client on that transport, so URLs, request bodies and error texts are compared as exact strings.
 * Detail and user calls are tried under both Use values to separate a failed exchange from data
 * that does not fit the record. The parseCreatedID tests need no transport, since that function
 * works on text alone.
 */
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
  // Checking the count first keeps sent[0] valid and proves that one fetch makes one request.
  const auto sent = transport.to("POST /activity/getActivityCode");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].url, "http://svc/activity/getActivityCode");
  EXPECT_EQ(sent[0].body,
            R"({"activityId":"45480","page":"pages/brivonGroupDetails/brivonGroupDetails",)"
            R"("scene":"id=45480\u0026st=see"})");
}

// The detail is read once, for the record and for the generic object the
// update and sign-up commands read; each keeps its own verdict.
TEST(Api, ReadsTheDetailOnceForTheRecordAndTheObject) {
  // `decoded` and `objectError` are independent: with "id":"x" the record fails to decode yet
  // keeps the name, and the generic object is complete. With data [1] both fail, each with its own
  // message.
  struct Case {
    const char* body;
    bool decoded;
    std::string name;         // the record's activity name, as far as it decoded
    std::string objectError;  // empty: the object is there
    std::string object;       // its JSON when it is
  } cases[] = {
      {R"({"status":1,"data":{"activityDetail":{"id":45480,"name":"周末聚餐","extra":7}}})", true,
       "周末聚餐", "", R"({"activityDetail":{"extra":7,"id":45480,"name":"周末聚餐"}})"},
      {R"({"status":1,"data":null})", true, "", "", "{}"},
      // Sent back by update as received: a "-0" stays one.
      {R"({"status":1,"data":{"activityDetail":{"name":"a","x":-0}}})", true, "a", "",
       R"({"activityDetail":{"name":"a","x":-0}})"},
      {R"({"status":1,"data":{"activityDetail":{"id":"x","name":"周末聚餐"}}})", false, "周末聚餐",
       "", R"({"activityDetail":{"id":"x","name":"周末聚餐"}})"},
      {R"({"status":1,"data":[1]})", false, "", "解析活动详情失败: 数据不是 JSON 对象 (array)", ""},
      {R"({"status":1})", false, "", "解析活动详情失败: unexpected end of JSON input", ""},
  };
  for (const Case& c : cases) {
    client::FakeTransport transport;
    transport.on("POST /activity/activityDetail", 200, c.body);
    client::Client client("http://svc", "wx123", "tok", transport);
    // Lenient reports success for every row, even when the data does not fit; the misfit is then
    // found in decodeStatus. That makes the partly filled record available to the checks below.
    Result<DetailAnswer> answer = fetchDetail(client, 45480, Use::Lenient);
    ASSERT_TRUE(answer.ok()) << c.body;
    EXPECT_EQ(answer->decodeStatus.ok(), c.decoded) << c.body;
    // Required, the same answer is an error exactly when it did not decode.
    Result<DetailAnswer> required = fetchDetail(client, 45480, Use::Required);
    EXPECT_EQ(required.ok(), c.decoded) << c.body;
    // Required adds only its prefix to the reason that Lenient keeps in decodeStatus, so the two
    // readings cannot drift apart in wording.
    if (!c.decoded) {
      EXPECT_EQ(required.message(), "解析活动详情失败: " + answer->decodeStatus.message())
          << c.body;
    }
    EXPECT_EQ(answer->record.ActivityDetail.Name, c.name) << c.body;
    if (c.objectError.empty()) {
      ASSERT_TRUE(answer->object.ok()) << c.body << ": " << answer->object.message();
      EXPECT_EQ(json::write(*answer->object), c.object) << c.body;
    } else {
      ASSERT_FALSE(answer->object.ok()) << c.body;
      EXPECT_EQ(answer->object.message(), c.objectError) << c.body;
    }
    // Index 0 is the lenient fetch and index 1 the required one: the choice of reading must not
    // change the request body.
    EXPECT_EQ(transport.requests.at(0).body, R"({"activityId":45480})") << c.body;
    EXPECT_EQ(transport.requests.at(1).body, R"({"activityId":45480})") << c.body;
  }
}

// A failed exchange is the client's error in the call's wording, whichever
// reading was asked for; a call without a wording of its own leaves the
// client's error as it is.
TEST(Api, AFailedCallIsTheClientsErrorForEveryReading) {
  // The HTTP status is 200 throughout; it is "status":2 in the envelope that makes these calls
  // fail, with msg as the error's text.
  client::FakeTransport transport;
  transport.on("POST /mine/getCreateList", 200, R"({"status":2,"msg":"无权限"})");
  transport.on("POST /activity/getSignListMore", 200, R"({"status":2,"msg":"无权限"})");
  transport.on("POST /activity/activityDetail", 200, R"({"status":2,"msg":"无权限"})");
  transport.on("GET /cli/user/info", 200, R"({"status":2,"msg":"无权限"})");
  client::Client client("http://svc", "wx123", "tok", transport);
  EXPECT_EQ(fetchActivityList(client, {}).message(), "获取活动列表失败: 无权限");
  EXPECT_EQ(fetchActivityListRaw(client, {}).message(), "获取活动列表失败: 无权限");
  // Sign-up pages and the form come from the same endpoint, yet only the form calls put their own
  // wording before the service's message.
  EXPECT_EQ(fetchSignListMore(client, 1, 1, 10).message(), "无权限");
  EXPECT_EQ(fetchForm(client, 1).message(), "获取填表项失败: 无权限");
  EXPECT_EQ(fetchFormRaw(client, 1).message(), "获取填表项失败: 无权限");
  // With a failed exchange there is no data to be lenient about, so both values must give the same
  // error.
  for (const Use use : {Use::Required, Use::Lenient}) {
    EXPECT_EQ(fetchDetail(client, 1, use).message(), "获取活动详情失败: 无权限");
    EXPECT_EQ(fetchUserInfo(client, use).message(), "获取用户信息失败: 无权限");
  }
  EXPECT_EQ(fetchDetailRaw(client, 1).message(), "获取活动详情失败: 无权限");
  EXPECT_EQ(fetchUserInfoRaw(client).message(), "获取用户信息失败: 无权限");
}

// The list's data in either form, and its text kept for the message that
// quotes it.
TEST(Api, ReadsTheListAndKeepsItsText) {
  client::FakeTransport transport;
  transport.on("POST /mine/getCreateList", 200,
               R"({"status":1,"data":{"list":[{"id":1},{"id":2}],"total":9}})");
  client::Client client("http://svc", "wx123", "tok", transport);
  auto list = fetchActivityList(client, {.PageNum = 1});
  ASSERT_TRUE(list.ok());
  ASSERT_TRUE(list->decodeStatus.ok());
  // Two rows arrive while total is 9: the total is taken from the service's field and not counted
  // from the rows.
  EXPECT_EQ(list->record.items.size(), 2u);
  EXPECT_EQ(list->record.total, 9);
  // The kept text is the value of `data` alone, without the envelope around it.
  EXPECT_EQ(list->rawData, R"({"list":[{"id":1},{"id":2}],"total":9})");

  client::FakeTransport refusing;
  refusing.on("POST /mine/getCreateList", 200, R"({"status":1,"data":"x"})");
  client::Client other("http://svc", "wx123", "tok", refusing);
  auto bad = fetchActivityList(other, {.PageNum = 1});
  // Unlike a lenient detail, a list that does not decode fails the call itself, and the message
  // quotes the received text with its JSON quotes.
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.message(),
            "解析活动列表失败: json: cannot unmarshal string into value of type "
            "ActivityListPage\n原始数据: \"x\"");
}

// Truncation goes towards zero, so -3.7 gives -3 and not -4. Values beyond the 64-bit range stop
// at its ends, as 1e30 does at INT64_MAX; a bare cast from double would be undefined behaviour
// there.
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

// A quoted number is refused even though its digits would parse, so a change in the service's
// answer shows up as an error and not as a guessed ID.
TEST(ParseCreatedID, AnythingButANumberFails) {
  for (std::string data : {"\"45480\"", "{\"id\":1}", "[1]", "true", ""}) {
    auto id = parseCreatedID(data);
    ASSERT_FALSE(id.ok()) << data;
    EXPECT_FALSE(id.message().empty()) << data;
  }
  // The message names float64 because the value is read as a floating-point number before it is
  // truncated to an ID.
  EXPECT_EQ(parseCreatedID("\"45480\"").message(),
            "json: cannot unmarshal string into value of type float64");
}

}  // namespace
}  // namespace brivon::cmd::api
