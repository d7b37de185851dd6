/*
 * Checks the creation request and the printed summary against exact text, building each draft by
 * hand without running the dialogue. A small base draft supplies the required answers, and each
 * case adds only the part it is about. This way a difference in the output can be traced to that
 * part.
 */
#include "cmd/wizard/new_draft.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/default_create_body.h"

namespace brivon::cmd::wizard {
namespace {

// Leaves the type at its default, SignUp, and the description, fields, charge items and clock-in
// block empty.
NewActivityDraft plainDraft() {
  NewActivityDraft d;
  d.name = "周末聚餐";
  d.begin = "2026-05-27 00:00:00";
  d.end = "2026-06-03 23:59:59";
  return d;
}

// Stock and remaining stock get the same number, and both appear in the expected request.
model::ChargeItem ticket(const std::string& name, double price) {
  model::ChargeItem item;
  item.ItemName = name;
  item.UnitPrice = price;
  item.Stock = item.RemainingStock = 999;
  item.MinBuyNum = 1;
  item.MaxBuyNum = 10;
  return item;
}

// The helper is given only the end time, so the name and start time in plainDraft have to agree
// with the body it writes.
TEST(NewActivityRequest, PlainActivityIsTheDefaultsWithTheAnswers) {
  const json::Value request = newActivityRequest(plainDraft());
  EXPECT_EQ(json::write(request), testing::defaultCreateBody("2026-06-03 23:59:59"));
}

TEST(NewActivityRequest, OptionalPartsOnlyWhereTheyBelong) {
  NewActivityDraft paid = plainDraft();
  paid.type = ActivityType::Paid;
  paid.description = "说明";
  paid.chargeItems = {ticket("成人票", 9.9)};
  json::Value request = newActivityRequest(paid);
  EXPECT_EQ(request["paymentSwitch"], 1.0);
  EXPECT_EQ(request["content"], "说明");
  EXPECT_EQ(json::write(request["fmActivityChargeItemVOS"]),
            R"([{"itemName":"成人票","maxBuyNum":10,"minBuyNum":1,"remainingStock":999,)"
            R"("stock":999,"unitPrice":9.9}])");

  // The type is still Paid here; only the items are gone. The switch falls back to 0 and the list
  // key disappears, which shows that the type alone does not turn payment on.
  paid.chargeItems.clear();
  request = newActivityRequest(paid);
  EXPECT_EQ(request["paymentSwitch"], 0.0);
  EXPECT_FALSE(request.contains("fmActivityChargeItemVOS"));

  // A clock-in block only travels with type 109.
  NewActivityDraft clock = plainDraft();
  clock.clockIn = model::FmClockIn{};
  clock.clockIn->ClockFrequencyType = 3;
  EXPECT_FALSE(newActivityRequest(clock).contains("fmClockIn"));
  clock.type = ActivityType::ClockIn;
  EXPECT_EQ(newActivityRequest(clock)["fmClockIn"]["clockFrequencyType"], 3.0);

  // The first field has empty content, so its object has no content key, while the second carries
  // its options as a JSON string inside the JSON. That is why the quotes are escaped in the
  // expected text.
  NewActivityDraft form = plainDraft();
  form.fields = {model::SignField{"姓名", 1, 1, 0, ""},
                 model::SignField{"性别", 2, 0, 1, R"([{"maxNum":-1,"sort":0,"value":"男"}])"}};
  EXPECT_EQ(json::write(newActivityRequest(form)["signList"]),
            R"([{"signField":[{"fieldName":"姓名","isRequired":1,"sort":0,"type":1},)"
            R"({"content":"[{\"maxNum\":-1,\"sort\":0,\"value\":\"男\"}]","fieldName":"性别",)"
            R"("isRequired":0,"sort":1,"type":2}],"signListName":"报名信息"}])");
}

// The values are picked for their edges. The price 9.999 rounds up to 10.00, and 0 still prints
// two decimals. The middle option is empty and leaves "A//B". The last field name has 14
// characters, more than the column of 12, and is printed whole; its type 7 shows as a number in
// place of a name.
TEST(PrintNewSummary, EveryLineOfAFullDraft) {
  NewActivityDraft d = plainDraft();
  d.type = ActivityType::Paid;
  d.description = "带上家人";
  d.chargeItems = {ticket("成人票", 9.999), ticket("儿童票", 0)};
  d.fields = {
      model::SignField{"姓名", 1, 1, 0, ""},
      model::SignField{"性别", 2, 0, 1,
                       R"([{"maxNum":-1,"sort":0,"value":"A"},{"maxNum":-1,"sort":1,"value":""},)"
                       R"({"maxNum":-1,"sort":2,"value":"B"}])"},
      model::SignField{"一个很长很长很长很长的字段名", 7, 1, 2, ""}};
  std::ostringstream out;
  printNewSummary(out, d);
  EXPECT_EQ(out.str(),
            "\n  ── 确认创建 ──\n"
            "  活动名称:  周末聚餐\n"
            "  活动描述:  带上家人\n"
            "  活动类型:  收费报名 (101)\n"
            "  活动时间:  2026-05-27 00:00:00 ~ 2026-06-03 23:59:59\n"
            "  报名按钮:  立即报名\n"
            "  收费项:\n"
            "    1. 成人票  ¥10.00  库存:999  购买:1~10\n"
            "    2. 儿童票  ¥0.00  库存:999  购买:1~10\n"
            "  填表项:\n"
            "    1. 姓名           (文本, 必填)\n"
            "    2. 性别           (单选: A//B, 选填)\n"
            "    3. 一个很长很长很长很长的字段名 (类型7, 必填)\n"
            "\n");

  // With no description, charge items or fields, their lines and headings vanish entirely, and the
  // closing empty line remains.
  std::ostringstream bare;
  printNewSummary(bare, plainDraft());
  EXPECT_EQ(bare.str(),
            "\n  ── 确认创建 ──\n  活动名称:  周末聚餐\n  活动类型:  通用brivon (106)\n"
            "  活动时间:  2026-05-27 00:00:00 ~ 2026-06-03 23:59:59\n  报名按钮:  立即报名\n\n");
}

}  // namespace
}  // namespace brivon::cmd::wizard
