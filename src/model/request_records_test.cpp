// The request records as the service receives them: keys in byte order,
// IDs as integers however long, optional members left out when unset.
#include <string>

#include <gtest/gtest.h>

#include "json/json.h"
#include "model/activity_body.h"
#include "model/activity_requests.h"
#include "model/field_definition.h"
#include "model/form_requests.h"
#include "model/record.h"
#include "model/signup_requests.h"

namespace brivon::model {
namespace {

// Each case builds a request and compares its whole written text, so a renamed key, a changed
// default or a lost optional shows up. Members a case leaves out appear with their defaults: the
// sign-up case sets three, yet its body also holds generalCheckTimes 1, joinNum 1 and an empty
// projectVos. Unset and zero differ: a deletion without UserID has no userId key, while one with
// UserID 0 writes "userId":0.
TEST(RequestRecords, WriteTheBodiesTheServiceTakes) {
  struct Case {
    const char* name;
    // Records go through toBody, while choiceOptionObject already gives a value. The long ID,
    // 9007199254740993, is 2^53 + 1, the first integer a double cannot hold, so a detour through
    // double would end it in 2.
    json::Value body;
    std::string expected;
  } cases[] = {
      {"detail", toBody(ActivityIDRequest{45480}), R"({"activityId":45480})"},
      {"a long ID stays whole", toBody(ActivityIDRequest{9007199254740993}),
       R"({"activityId":9007199254740993})"},
      {"start", toBody(ActivityRequest{7}), R"({"id":7})"},
      {"list of every state",
       toBody(ActivityListRequest{.PageNum = 1, .PageSize = 10, .RecordType = 1}),
       R"({"pageNum":1,"pageSize":10,"recordType":1})"},
      {"list of one state",
       toBody(ActivityListRequest{.ActiveState = 3, .PageNum = 2, .PageSize = 5, .RecordType = 4}),
       R"({"activeState":3,"pageNum":2,"pageSize":5,"recordType":4})"},
      {"form items", toBody(FormItemsRequest{"key-1"}), R"({"activityKey":"key-1"})"},
      {"code", toBody(activityCodeRequest(45480)),
       R"({"activityId":"45480","page":"pages/brivonGroupDetails/brivonGroupDetails",)"
       R"("scene":"id=45480\u0026st=see"})"},
      {"stop", toBody(StopActivityRequest{.ID = 45480, .UserID = 9}),
       R"({"id":45480,"is_it_over":2,"userId":9})"},
      {"restart",
       toBody(RestartActivityRequest{"2026-06-01 00:00:00", "2026-06-30 23:59:59", 45480}),
       R"({"beginTime":"2026-06-01 00:00:00","endTime":"2026-06-30 23:59:59","id":45480})"},
      {"form groups as given", toBody(FormGroupsRequest{45480, json::Value::array({1})}),
       R"({"id":45480,"signList":[1]})"},
      {"no form groups", toBody(FormGroupsRequest{45480, json::Value()}),
       R"({"id":45480,"signList":null})"},
      {"rewritten form", toBody(formRewriteRequest(45480, {json::Value{{"fieldName", "姓名"}}})),
       R"({"id":45480,"signList":[{"signField":[{"fieldName":"姓名"}],"signListName":"报名信息"}]})"},
      {"rewritten form of no field", toBody(formRewriteRequest(1, {}, "分组")),
       R"({"id":1,"signList":[{"signField":[],"signListName":"分组"}]})"},
      {"added field",
       toBody(
           AddedField{.FieldName = "性别", .Type = 2, .IsRequired = 1, .Sort = 3, .Content = "[]"}),
       R"({"content":"[]","fieldName":"性别","ifDel":2,"isRequired":1,"sort":3,"type":2})"},
      {"added field without content", toBody(AddedField{.FieldName = "x", .Type = 1}),
       R"({"fieldName":"x","ifDel":2,"isRequired":0,"sort":0,"type":1})"},
      {"clock-in", toBody(ClockInRequest{json::Value{{"checkSwitch", 1}}, 45480}),
       R"({"fmClockIn":{"checkSwitch":1},"id":45480})"},
      {"sign-up", toBody(SignUpRequest{.ActivityID = 45480, .Name = "张三", .SignInfo = "[]"}),
       R"({"activityId":45480,"fmSignListId":"","generalCheckTimes":1,"joinNum":1,)"
       R"("listGroupName":"","name":"张三","projectVos":[],"signInfo":"[]"})"},
      {"sign-up deletion", toBody(SignUpDeletion{.ActivityID = 1, .ID = 123456789012345678}),
       R"({"activityId":1,"id":123456789012345678,"updateName":"CLI删除"})"},
      {"sign-up deletion for a user of ID 0",
       toBody(SignUpDeletion{.ActivityID = 1, .ID = 2, .UserID = 0}),
       R"({"activityId":1,"id":2,"updateName":"CLI删除","userId":0})"},
      {"page of sign-ups",
       toBody(SignListPageRequest{.ActivityID = 1, .PageNum = 2, .PageSize = 200}),
       R"({"activityId":1,"pageNum":2,"pageSize":200,"signShowType":1})"},
      {"option", choiceOptionObject({"男", -1}), R"({"maxNum":-1,"value":"男"})"},
      {"option in its place", choiceOptionObject({"女", 5}, {.sort = 0}),
       R"({"maxNum":5,"sort":0,"value":"女"})"},
      {"numbered option", choiceOptionObject({"a", 1}, {.filedNumId = 88}),
       R"({"filedNumId":88,"maxNum":1,"value":"a"})"},
  };
  // The case name is printed on a mismatch, and EXPECT lets the remaining cases run.
  for (const Case& c : cases) EXPECT_EQ(json::write(c.body), c.expected) << c.name;
}

// Reading a part, finding it and removing it are separate matters: a member of the wrong kind
// reads as empty text but stays in the body.
TEST(ActivityBody, NamesTheParts) {
  ActivityBody body(json::Value{{"beginTime", "B"},
                                {"endTime", 7},
                                {"signList", json::Value()},
                                {"fmClockIn", 1},
                                {"fmActivityChargeItemVOS", 2},
                                {"x", 3}});
  EXPECT_EQ(body.beginTime(), "B");
  EXPECT_EQ(body.endTime(), "");  // no text
  // A null pointer means the key is absent, so a member holding null must still give a pointer.
  // ASSERT stops the test here because the next check dereferences it.
  ASSERT_NE(body.formGroups(), nullptr);
  EXPECT_TRUE(body.formGroups()->is_null());  // present, though null
  // The value is the number 1, so clockIn() reports presence whatever the kind.
  ASSERT_NE(body.clockIn(), nullptr);
  body.setName("n");
  body.setID(45480);
  body.dropFormGroups();
  body.dropChargeItems();
  body.dropClockIn();
  EXPECT_EQ(body.formGroups(), nullptr);
  EXPECT_EQ(body.clockIn(), nullptr);
  // endTime keeps its number 7 although endTime() read it as "", and the unknown member x
  // survives. The added id and name fall into byte order among the old keys.
  EXPECT_EQ(json::write(body.object()),
            R"({"beginTime":"B","endTime":7,"id":45480,"name":"n","x":3})");

  // Anything but an object is left as it is by the parts that remove.
  ActivityBody odd(json::Value::array());
  // Removing from an array must neither fail nor turn it into an object, and the lookups that
  // follow find nothing.
  odd.dropFormGroups();
  EXPECT_EQ(odd.formGroups(), nullptr);
  EXPECT_EQ(odd.beginTime(), "");
}

// The array under clockInfo is refused as a part, while the array under signList is handed out,
// since form groups come as a list.
TEST(DetailParts, OnlyObjectsAreParts) {
  json::Value data{{"activityDetail", {{"id", 1}}},
                   {"clockInfo", json::Value::array()},
                   {"signList", json::Value::array()}};
  ASSERT_NE(detailActivity(data), nullptr);
  EXPECT_EQ((*detailActivity(data))["id"], 1);
  EXPECT_EQ(detailClockIn(data), nullptr);
  ASSERT_NE(detailFormGroups(data), nullptr);
  // Null data has no members at all, and the lookups must answer nullptr for it too.
  json::Value none = json::Value();
  EXPECT_EQ(detailActivity(none), nullptr);
  EXPECT_EQ(detailFormGroups(none), nullptr);
}

}  // namespace
}  // namespace brivon::model
