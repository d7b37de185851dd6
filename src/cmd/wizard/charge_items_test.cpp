/*
 * Feeds the dialogue a script of typed lines and compares both the items returned and the text
 * printed. A script follows the order of the questions: whether to collect payment, then name,
 * price, stock, minimum, maximum and whether to go on. An empty line takes the default where the
 * question has one. Because lines are consumed in order, one missing or extra line shifts every
 * later answer to the wrong question.
 */
#include "cmd/wizard/charge_items.h"

#include <gtest/gtest.h>

#include "cmd/wizard/answer_numbers.h"
#include "model/records.h"
#include "support/scripted_console.h"

namespace brivon::cmd::wizard {
namespace {

// The heading comes before the first question even when payment is then declined, so the exact
// transcripts start with it.
const std::string kHeader =
    "\n  ── 收费项设置 ──\n  提示: 收费报名活动需要至少添加一个收费项（门票/商品等）\n\n";

TEST(AskChargeItems, DecliningPaymentAsksNothingMore) {
  // The name after "n" is bait: if the dialogue went on, it would be read and more questions would
  // be printed.
  ScriptedConsole s("n\n成人票\n");
  Result<std::vector<model::ChargeItem>> items = askChargeItems(s.console);
  ASSERT_TRUE(items.ok());
  EXPECT_TRUE(items->empty());
  EXPECT_EQ(s.printed(), kHeader + "    是否开启收款 [Y/n]: ");
}

TEST(AskChargeItems, ReadsEachItemWithItsDefaults) {
  // The first item leaves its three counts empty and so gets 999, 1 and 10; the second types 50, 2
  // and 3. The stock is typed once and must appear as both stock and remainingStock.
  ScriptedConsole s("\n成人票\n99.5\n\n\n\ny\n儿童票\n0\n50\n2\n3\nn\n");
  Result<std::vector<model::ChargeItem>> items = askChargeItems(s.console);
  ASSERT_TRUE(items.ok()) << items.message();
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ(model::toJson((*items)[0]),
            R"({"itemName":"成人票","unitPrice":99.5,"stock":999,"remainingStock":999,)"
            R"("minBuyNum":1,"maxBuyNum":10})");
  EXPECT_EQ(model::toJson((*items)[1]),
            R"({"itemName":"儿童票","unitPrice":0,"stock":50,"remainingStock":50,)"
            R"("minBuyNum":2,"maxBuyNum":3})");
  // Typed answers are not echoed into the printed text, so consecutive questions run together on
  // one line. The break after the last count is the one the loop prints once an item is stored.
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

// Each refused answer, the question it is given to, and why; the valid
// answer after it gives the one item every case ends with.
TEST(AskChargeItems, RefusedAnswersAreAskedForAgainWithTheirReason) {
  struct Case {
    const char* name;
    std::string input;
    std::string question;
    std::string_view reason;
  };
  const std::string price = "      单价（元，0=免费）: ";
  const std::string stock = "      库存数量 [999]: ";
  const std::string minBuy = "      最少购买数量 [1]: ";
  const std::string maxBuy = "      最多购买数量 [10]: ";
  // Each input inserts one refused answer just before a valid one. StockHuge reads as name, price
  // 12, the refused 9999999999, an empty line for 999, minimum 2 and an empty line for 10.
  const Case cases[] = {
      {"PriceText", "票\nabc\n12\n\n2\n\n", price, kPriceNotANumber},
      {"PriceInfinite", "票\ninf\n12\n\n2\n\n", price, kPriceNotFinite},
      {"PriceNaN", "票\nNaN\n12\n\n2\n\n", price, kPriceNotFinite},
      {"PriceOverflowing", "票\n1e999\n12\n\n2\n\n", price, kPriceNotFinite},
      {"PriceNegative", "票\n-1\n12\n\n2\n\n", price, kNegativePrice},
      {"StockFraction", "票\n12\n12.345\n\n2\n\n", stock, kStockRule.notInRange},
      {"StockNegative", "票\n12\n-5\n\n2\n\n", stock, kStockRule.notInRange},
      {"StockHuge", "票\n12\n9999999999\n\n2\n\n", stock, kNumberTooLarge},
      {"MinimumZero", "票\n12\n\n0\n2\n\n", minBuy, kMinBuyRule.notInRange},
      {"MaximumText", "票\n12\n\n2\nx\n\n", maxBuy, kMaxBuyRule.notInRange},
      {"MaximumBelowMinimum", "票\n12\n\n2\n1\n\n", maxBuy, kMaxBelowMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shared first line accepts payment and the shared last line declines another item.
    ScriptedConsole s("y\n" + c.input + "n\n");
    Result<std::vector<model::ChargeItem>> items = askChargeItems(s.console);
    ASSERT_TRUE(items.ok()) << items.message();
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ(model::toJson((*items)[0]),
              R"({"itemName":"票","unitPrice":12,"stock":999,"remainingStock":999,)"
              R"("minBuyNum":2,"maxBuyNum":10})");
    // Finding the question, its reason and the same question in a row proves that it was asked
    // again at once, without spelling out the whole transcript for every case.
    EXPECT_NE(
        s.printed().find(c.question + "  ⚠️  " + std::string(c.reason) + "\n" + c.question),
        std::string::npos)
        << s.printed();
  }
}

TEST(AskChargeItems, EndOfInputAfterARefusedCountTakesTheDefault) {
  // The maximum's default 10 lies below the minimum 20 and is refused once;
  // then the input has ended, 10 is taken as it always was, and the
  // dialogue goes on to the next item, whose missing name ends the adding.
  ScriptedConsole s("y\n票\n1\n\n20\n");
  Result<std::vector<model::ChargeItem>> items = askChargeItems(s.console);
  ASSERT_TRUE(items.ok()) << items.message();
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ((*items)[0].MaxBuyNum, 10);
  const std::string maxBuy = "      最多购买数量 [10]: ";
  // Once the input has ended, the question about going on also takes its default, yes, which is
  // why a heading for item 2 is printed.
  EXPECT_TRUE(s.printed().ends_with(
      maxBuy + "  ⚠️  " + std::string(kMaxBelowMin) + "\n" + maxBuy +
      "\n    是否继续添加收费项 [Y/n]:   [收费项 2]\n" +
      "      名称（如：成人票/儿童票/VIP套票）: " + "  未填名称，结束添加收费项（共 1 项）\n"))
      << s.printed();
}

// After the first item, yes is the default answer to going on; an empty
// name then ends the adding, said on the screen, with every item kept. The
// first item's name stays required.
TEST(AskChargeItems, AnEmptyNameForALaterItemEndsTheAdding) {
  // The first empty line accepts payment and the second is refused as the first item's name. Later
  // empty lines take the counts' defaults and the yes to going on. The last line is a single
  // space, which must count as an empty name.
  ScriptedConsole s("\n\n成人票\n99\n\n\n\n\n儿童票\n0\n\n\n\n\n \n");
  Result<std::vector<model::ChargeItem>> items = askChargeItems(s.console);
  ASSERT_TRUE(items.ok()) << items.message();
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0].ItemName, "成人票");
  EXPECT_EQ((*items)[1].ItemName, "儿童票");
  const std::string name = "      名称（如：成人票/儿童票/VIP套票）: ";
  // A find result of 0 means that the printed text begins with this passage.
  EXPECT_EQ(s.printed().find(kHeader + "    是否开启收款 [Y/n]:   [收费项 1]\n" + name +
                             "  ⚠️  此项为必填项，请输入\n" + name),
            0u)
      << s.printed();
  EXPECT_TRUE(s.printed().ends_with("    是否继续添加收费项 [Y/n]:   [收费项 3]\n" + name +
                                    "  未填名称，结束添加收费项（共 2 项）\n"))
      << s.printed();
}

TEST(AskChargeItems, StopsAtTwentyItems) {
  std::string input = "\n";
  // Each round types a name, a price of 1, three empty lines for the counts and a yes. The yes
  // after item 20 meets the limit, so the script still holds item 21.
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
  // The inputs end at three places: before the first name, before the price, and at the price
  // asked again after "inf" was refused. Neither question has a default to fall back on, so each
  // case must fail.
  for (const char* input : {"\n", "\n票\n", "y\n票\ninf\n"}) {
    ScriptedConsole s(input);
    Result<std::vector<model::ChargeItem>> items = askChargeItems(s.console);
    EXPECT_FALSE(items.ok()) << input;
  }
}

}  // namespace
}  // namespace brivon::cmd::wizard
