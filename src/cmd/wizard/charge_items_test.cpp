#include "cmd/wizard/charge_items.h"

#include <gtest/gtest.h>

#include "cmd/wizard/scripted_console.h"
#include "model/records.h"

namespace brivon::cmd::wizard {
namespace {

const std::string kHeader =
    "\n  ── 收费项设置 ──\n  提示: 收费报名活动需要至少添加一个收费项（门票/商品等）\n\n";

TEST(AskChargeItems, DecliningPaymentAsksNothingMore) {
  ScriptedConsole s("n\n成人票\n");
  Result<std::vector<model::ChargeItem>> items = askChargeItems(s.console);
  ASSERT_TRUE(items.ok());
  EXPECT_TRUE(items->empty());
  EXPECT_EQ(s.printed(), kHeader + "    是否开启收款 [Y/n]: ");
}

TEST(AskChargeItems, ReadsEachItemWithItsDefaults) {
  ScriptedConsole s("\n成人票\n99.5\n\n\n\ny\n儿童票\nabc\n50\nx\n-3\nn\n");
  Result<std::vector<model::ChargeItem>> items = askChargeItems(s.console);
  ASSERT_TRUE(items.ok()) << items.message();
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ(model::toJson((*items)[0]),
            R"({"itemName":"成人票","unitPrice":99.5,"stock":999,"remainingStock":999,)"
            R"("minBuyNum":1,"maxBuyNum":10})");
  // Text that is no number reads as 0; nothing compares the counts.
  EXPECT_EQ(model::toJson((*items)[1]),
            R"({"itemName":"儿童票","unitPrice":0,"stock":50,"remainingStock":50,)"
            R"("minBuyNum":0,"maxBuyNum":-3})");
  EXPECT_EQ(s.printed(),
            kHeader +
                "    是否开启收款 [Y/n]:   [收费项 1]\n"
                "      名称（如：成人票/儿童票/VIP套票）:       单价（元，0=免费）: "
                "      库存数量 [999]:       最少购买数量 [1]:       最多购买数量 [10]: \n"
                "    是否继续添加收费项 [Y/n]:   [收费项 2]\n"
                "      名称（如：成人票/儿童票/VIP套票）:       单价（元，0=免费）: "
                "      库存数量 [999]:       最少购买数量 [1]:       最多购买数量 [10]: \n"
                "    是否继续添加收费项 [Y/n]: ");
}

TEST(AskChargeItems, NonFinitePriceIsAskedAgain) {
  ScriptedConsole s("y\n票\ninf\nNaN\n1e999\n12\n\n\n\nn\n");
  Result<std::vector<model::ChargeItem>> items = askChargeItems(s.console);
  ASSERT_TRUE(items.ok()) << items.message();
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ((*items)[0].UnitPrice, 12.0);
  const std::string question = "      单价（元，0=免费）: ";
  EXPECT_NE(s.printed().find(question + kBadPriceWarning + question + kBadPriceWarning + question +
                             kBadPriceWarning + question + "      库存数量"),
            std::string::npos)
      << s.printed();
}

TEST(AskChargeItems, StopsAtTwentyItems) {
  std::string input = "\n";
  for (int i = 1; i <= 21; ++i) input += "票" + std::to_string(i) + "\n1\n\n\n\ny\n";
  ScriptedConsole s(input);
  Result<std::vector<model::ChargeItem>> items = askChargeItems(s.console);
  ASSERT_TRUE(items.ok()) << items.message();
  ASSERT_EQ(items->size(), kMaxChargeItems);
  EXPECT_EQ(items->back().ItemName, "票20");
  EXPECT_TRUE(s.printed().ends_with(
      "  [收费项 20]\n"
      "      名称（如：成人票/儿童票/VIP套票）:       单价（元，0=免费）: "
      "      库存数量 [999]:       最少购买数量 [1]:       最多购买数量 [10]: \n"
      "    是否继续添加收费项 [Y/n]:   ⚠️  收费项最多20个\n"))
      << s.printed();
  // The 21st item's lines were never read.
  std::string rest;
  ASSERT_TRUE(s.reader.readLine(rest));
  EXPECT_EQ(rest, "票21");
}

TEST(AskChargeItems, EndOfInputAtARequiredQuestionFails) {
  for (const char* input : {"\n", "\n票\n", "y\n票\ninf\n"}) {
    ScriptedConsole s(input);
    Result<std::vector<model::ChargeItem>> items = askChargeItems(s.console);
    EXPECT_FALSE(items.ok()) << input;
  }
}

}  // namespace
}  // namespace brivon::cmd::wizard
