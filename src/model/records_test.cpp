// The service records: their keys, omit marks and defaults are wire format.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/records.h"

namespace brivon::model {
namespace {

// Pins the full text of a default request. Just the name, the type and the two times are set here,
// so a changed default or a changed key order in the field table fails this test.
TEST(CreateActivityRequest, DefaultsWriteTwentyEightKeys) {
  auto r = defaultCreateActivityRequest();
  r.Name = "周末聚餐";
  r.ActivityType = 106;
  r.BeginTime = "2026-05-27 00:00:00";
  r.EndTime = "2026-06-01 23:59:59";
  // Counts the keys actually written: optional parts that are unset add none, while the three
  // empty lists at the end are written as [].
  EXPECT_EQ(encode(r).size(), 28u);
  EXPECT_EQ(toJson(r),
            R"({"name":"周末聚餐","activityType":106,"activityMode":1,"activityBigType":1,)"
            R"("confirmWord":"立即报名","beginTime":"2026-05-27 00:00:00",)"
            R"("endTime":"2026-06-01 23:59:59","is_it_over":1,"signStatus":1,)"
            R"("signInfoStatus":1,"copyStatus":1,"shareStatus":1,"multipleActivitiesStatus":1,)"
            R"("removeSignStatus":4,"updateSignInfo":1,"userIfDel":2,"adminIfDel":2,)"
            R"("isTemplate":2,"commentStatus":2,"giftStatus":2,"paymentSwitch":0,)"
            R"("rebateSwitch":0,"verificationSwitch":1,"createSource":4,"isAiCreated":2,)"
            R"("projectVos":[],"goods":[],"modular":[]})");
}

TEST(CreateActivityRequest, GenericFormIsSortedWithDoubles) {
  auto r = defaultCreateActivityRequest();
  r.ActivityType = 109;
  r.Content = "说明";
  r.SignList = {SignList{"报名信息", std::vector<SignField>{{"姓名", 1, 1, 0, ""}}}};
  const json::Value g = toGeneric(r);
  // The request itself writes name first; the generic form is sorted by key, which brings
  // activityBigType to the front.
  EXPECT_EQ(g.begin().key(), "activityBigType");
  EXPECT_TRUE(g["activityType"].is_number_float());
  EXPECT_EQ(json::write(g["signList"]),
            R"([{"signField":[{"fieldName":"姓名","isRequired":1,"sort":0,"type":1}],)"
            R"("signListName":"报名信息"}])");
  EXPECT_EQ(g["content"], "说明");
  // Parts that are unset must be missing altogether, not present as null.
  EXPECT_FALSE(g.contains("fmClockIn"));
  EXPECT_FALSE(g.contains("fmActivityChargeItemVOS"));
}

TEST(CreateActivityRequest, PartsWithTheirOmitMarks) {
  // A default record shows which keys are always written. The eight left here stay even when zero
  // or empty; the others appear once they have a value.
  FmClockIn c;
  EXPECT_EQ(
      toJson(c),
      R"({"clockFrequencyType":0,"beginTime":"","endTime":"","checkSwitch":0,)"
      R"("checkTimes":0,"clockLocationStatus":0,"clockRemindStatus":0,"clockSupplyStatus":0})");

  // The number passed in comes out as randomDecimal of the single time slot, which covers the
  // whole day from 00:00 to 23:59.
  c = dailyClockIn(1716000000000);
  EXPECT_EQ(toJson(c),
            R"({"clockFrequencyType":3,"clockFrequencyName":"每天",)"
            R"("clockFrequency":"0,1,2,3,4,5,6","beginTime":"00:00","endTime":"23:59",)"
            R"("checkSwitch":1,"checkTimes":0,"clockMaxSwitch":2,"clockMaxNum":1,)"
            R"("multiPeriodSwitch":2,"clockLocationStatus":2,"clockRemindStatus":1,)"
            R"("remindTime":"10:00","clockSupplyStatus":1,"clockSupplyType":-1,)"
            R"("supplyTimes":"-1","clockInTimeSlot":[{"startTime":"00:00","endTime":"23:59",)"
            R"("ifDel":2,"randomDecimal":1716000000000}]})");

  // The second value is the image: left empty, its key is dropped. Prices and counts have no such
  // rule, so the free item below keeps its zeros.
  EXPECT_EQ(toJson(ChargeItem{"门票", "", 9.9, 100, 100, 1, 5}),
            R"({"itemName":"门票","unitPrice":9.9,"stock":100,"remainingStock":100,)"
            R"("minBuyNum":1,"maxBuyNum":5})");
  EXPECT_EQ(toJson(ChargeItem{"免费", "a.png", 0, 0, 0, 0, 0}),
            R"({"itemName":"免费","showImg":"a.png","unitPrice":0,"stock":0,)"
            R"("remainingStock":0,"minBuyNum":0,"maxBuyNum":0})");

  auto r = defaultCreateActivityRequest();
  // A clock-in part holding nothing but defaults still counts as set, and a list with one default
  // item counts as not empty, so both keys are written. The sign-up list was never filled and
  // stays out.
  r.FmClockIn = FmClockIn{};
  r.FmActivityChargeItemVOS = {ChargeItem{}};
  const auto doc = encode(r);
  EXPECT_TRUE(doc.contains("fmClockIn"));
  EXPECT_TRUE(doc.contains("fmActivityChargeItemVOS"));
  EXPECT_FALSE(doc.contains("signList"));
}

TEST(FormFieldRecords, ContentIsOmittedOnlyWhenSending) {
  // The same empty content is treated differently by the two records: SignField drops the key,
  // while SignListDetail writes an empty text and also a null for its unset option list.
  EXPECT_EQ(toJson(SignField{"姓名", 1, 1, 0, ""}),
            R"({"fieldName":"姓名","type":1,"isRequired":1,"sort":0})");
  EXPECT_EQ(toJson(SignField{"性别", 2, 0, 1, "男,女"}),
            R"({"fieldName":"性别","type":2,"isRequired":0,"sort":1,"content":"男,女"})");
  EXPECT_EQ(toJson(SignListDetail{}),
            R"({"id":0,"activityId":0,"fieldName":"","type":0,"isRequired":0,"sort":0,)"
            R"("content":"","isOpen":0,"ifDel":0,"fmFieldNumList":null})");
  EXPECT_EQ(toJson(SignList{"组", std::nullopt}), R"({"signListName":"组","signField":null})");
  // The key is spelled filedNumId on the wire and must stay so.
  EXPECT_EQ(toJson(FieldNumItem{1, 2, "男", -1, 2}),
            R"({"filedNumId":1,"itemId":2,"value":"男","maxNum":-1,"ifDel":2})");
}

// A caller that can live without this one member may still use the record after the failure: the
// keys that follow fmStatus in the text are read as usual, and fmStatus keeps its default.
TEST(ActivityDetail, TextStatusAsNumberFailsButTheRestIsFilled) {
  ActivityDetail d;
  // Key styles are mixed within this one record: camelCase names stand beside is_draft and an
  // all-lowercase appid.
  const Status st = decodeInto(
      R"({"id":42,"fmStatus":1,"name":"周末聚餐","activityKey":"k1","is_draft":2,"appid":"wx"})",
      d);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.message(),
            "json: cannot unmarshal number into field ActivityDetail.fmStatus of type string");
  EXPECT_EQ(d.ID, 42);
  EXPECT_EQ(d.Name, "周末聚餐");
  EXPECT_EQ(d.ActivityKey, "k1");
  EXPECT_EQ(d.IsDraft, 2);
  EXPECT_EQ(d.AppID, "wx");
  EXPECT_EQ(d.FmStatus, "");
}

TEST(ActivityDetailData, NestedListsAndRawClockInfo) {
  // The text holds two lists called signList, one inside activityDetail with id 99 and one next to
  // it. They have to end up in separate members, and unknownKey has to be skipped.
  const char* text = R"({
    "activityDetail": {"id": 7, "fmStatus": "1", "signList": [{"id": 99}],
                       "activityType": 109, "unknownKey": {"x": 1}},
    "signList": [
      {"id": 1, "signListName": "报名信息", "signField": [
        {"id": 11, "fieldName": "姓名", "type": 1, "isRequired": 1, "content": ""},
        {"id": 12, "fieldName": "性别", "type": 2, "fmFieldNumList": [
          {"filedNumId": 5, "value": "男", "maxNum": -1},
          {"filedNumId": 6, "value": "女", "maxNum": 10}]}]}],
    "clockInfo": {"checkSwitch": 1, "beginTime": "00:00"}
  })";
  auto data = decode<ActivityDetailData>(text);
  ASSERT_TRUE(data.ok()) << data.message();
  EXPECT_EQ(data->ActivityDetail.ID, 7);
  EXPECT_EQ(data->ActivityDetail.FmStatus, "1");
  ASSERT_TRUE(data->ActivityDetail.SignList.has_value());
  EXPECT_EQ((*data->ActivityDetail.SignList)[0].ID, 99);
  ASSERT_TRUE(data->SignList.has_value());
  ASSERT_EQ(data->SignList->size(), 1u);
  const auto& group = (*data->SignList)[0];
  EXPECT_EQ(group.SignListName, "报名信息");
  ASSERT_TRUE(group.SignField.has_value());
  ASSERT_EQ(group.SignField->size(), 2u);
  const auto& choice = (*group.SignField)[1];
  EXPECT_EQ(choice.FieldName, "性别");
  ASSERT_TRUE(choice.FmFieldNumList.has_value());
  ASSERT_EQ(choice.FmFieldNumList->size(), 2u);
  EXPECT_EQ((*choice.FmFieldNumList)[0].FiledNumId, 5);
  EXPECT_EQ((*choice.FmFieldNumList)[0].MaxNum, -1);
  EXPECT_EQ((*choice.FmFieldNumList)[1].Value, "女");
  // The first field has no option list in the text, so its member is unset rather than an empty
  // list.
  EXPECT_FALSE((*group.SignField)[0].FmFieldNumList.has_value());
  // The clock data is kept as raw JSON, not decoded into a record, so it comes back with sorted
  // keys and the values as received.
  EXPECT_EQ(json::write(data->ClockInfo), R"({"beginTime":"00:00","checkSwitch":1})");

  // The error path covers both levels, from the outer record through activityDetail to the key
  // that failed.
  auto nested = decode<ActivityDetailData>(R"({"activityDetail":{"signNum":"3"}})");
  ASSERT_FALSE(nested.ok());
  EXPECT_EQ(nested.message(),
            "json: cannot unmarshal string into field ActivityDetailData.activityDetail.signNum "
            "of type int64");
}

TEST(ActivityListPage, RowsWithSnakeCaseKeys) {
  auto page = decode<ActivityListPage>(
      R"({"total":37,"list":[{"id":1,"name":"a","activity_key":"k","activity_type":106,)"
      R"("begin_time":"b","end_time":"e","sign_num":3,"browse_num":4,"active_state":"3",)"
      R"("add_time":"t","activity_type_name":"报名"}]})");
  ASSERT_TRUE(page.ok()) << page.message();
  // The total is read from the text and does not depend on the rows: 37 with a single row here.
  EXPECT_EQ(page->Total, 37);
  ASSERT_EQ(page->List->size(), 1u);
  const auto& row = (*page->List)[0];
  EXPECT_EQ(row.ActivityKey, "k");
  EXPECT_EQ(row.ActivityType, 106);
  EXPECT_EQ(row.SignNum, 3);
  EXPECT_EQ(row.BrowseNum, 4);
  EXPECT_EQ(row.ActiveState, "3");
  EXPECT_EQ(row.AddTime, "t");
  EXPECT_EQ(row.ActivityTypeName, "报名");

  // The list's bare-array form is not an object: the caller falls back.
  EXPECT_FALSE(decode<ActivityListPage>("[]").ok());
  // The state is a text member, so a number fails the decoding, as it does for fmStatus in the
  // detail record.
  auto badState = decode<ActivityListPage>(R"({"list":[{"active_state":1}]})");
  EXPECT_FALSE(badState.ok());
}

TEST(LoginRecords, DecodeTheirKeys) {
  auto qr = decode<QRCodeResponse>(R"({"sceneKey":"s","qrCodeUrl":"https://x/q.png"})");
  ASSERT_TRUE(qr.ok());
  EXPECT_EQ(qr->SceneKey, "s");
  EXPECT_EQ(qr->QRCodeURL, "https://x/q.png");

  auto status = decode<LoginStatusResponse>(R"({"status":"confirmed","token":"t","msg":"ok"})");
  ASSERT_TRUE(status.ok());
  EXPECT_EQ(status->Status, "confirmed");
  EXPECT_EQ(status->Token, "t");

  auto user = decode<UserInfoResponse>(
      R"({"id":12,"nickname":"n","profilePhoto":"p","phone":"1","openId":"o","userKey":"u"})");
  ASSERT_TRUE(user.ok());
  EXPECT_EQ(user->ID, 12);
  EXPECT_EQ(user->OpenID, "o");
  EXPECT_EQ(user->UserKey, "u");
  // The input lists its keys in field-table order and gives a value to each, so writing the record
  // returns the very same text.
  EXPECT_EQ(
      toJson(*user),
      R"({"id":12,"nickname":"n","profilePhoto":"p","phone":"1","openId":"o","userKey":"u"})");
}

// Comparing the two texts covers the whole request at once: a key that is written but not read
// back under the same name, or comes back changed, makes them differ. The optional parts are
// filled in first so that their keys take part as well.
TEST(CreateActivityRequest, ReadsBackWhatItWrites) {
  auto r = defaultCreateActivityRequest();
  r.Name = "打卡";
  r.ActivityType = 109;
  r.ProjectVos = std::vector<json::Value>{json::Value::parse(R"({"a":1})")};
  r.FmActivityChargeItemVOS = {ChargeItem{"票", "", 12.5, 1, 1, 1, 1}};
  r.SignList = {SignList{"组", std::vector<SignField>{{"备注", 9, 0, 0, "x"}}}};
  // Default values plus one time slot, so the zeros and empty texts of this part are read back
  // too.
  r.FmClockIn = FmClockIn{};
  r.FmClockIn->ClockInTimeSlot = {ClockInTimeSlot{"00:00", "23:59", 2, 1}};
  const std::string text = toJson(r);
  auto back = decode<CreateActivityRequest>(text);
  ASSERT_TRUE(back.ok()) << back.message();
  EXPECT_EQ(toJson(*back), text);
}

}  // namespace
}  // namespace brivon::model
