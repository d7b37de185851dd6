/*
 * Holds the console dialogue that collects charge items one at a time. The outer function owns the
 * list and the loop; the inner one asks for the name, price, stock, minimum and maximum in that
 * order. A finished item is appended, nullopt ends the loop with the list kept, and an error is
 * passed up without the items gathered so far.
 */
#include "cmd/wizard/charge_items.h"

#include <optional>
#include <ostream>
#include <string>

#include "cmd/wizard/answer_numbers.h"

namespace brivon::cmd::wizard {

namespace {

constexpr std::string_view kNameQuestion = "    名称（如：成人票/儿童票/VIP套票）";

// The item, or nullopt when a later item's name is left empty.
Result<std::optional<model::ChargeItem>> askChargeItem(prompt::Console& console, bool first) {
  Result<std::string> name = first ? prompt::promptRequired(console, kNameQuestion)
                                   : prompt::promptOptional(console, kNameQuestion);
  if (!name.ok()) return name.error();
  if (name->empty()) return std::optional<model::ChargeItem>();
  Result<double> price =
      prompt::promptCheckedRequired<double>(console, "    单价（元，0=免费）", checkPrice);
  if (!price.ok()) return price.error();
  model::ChargeItem item;
  item.ItemName = std::move(*name);
  item.UnitPrice = *price;
  // Capturing the rule by reference works because the prompt finishes before count returns.
  const auto count = [&](std::string_view question, std::string_view defaultVal,
                         const WholeNumberRule& rule) {
    return prompt::promptCheckedWithDefault<std::int64_t>(
        console, question, defaultVal,
        [&rule](const std::string& answer) { return checkWholeNumber(answer, rule); });
  };
  item.Stock = count("    库存数量", "999", kStockRule);
  item.RemainingStock = item.Stock;
  item.MinBuyNum = count("    最少购买数量", "1", kMinBuyRule);
  // The maximum is asked last because its check reads item.MinBuyNum. The comparison runs only
  // when checkWholeNumber found no problem, so an earlier reason is not overwritten. With a
  // minimum of 20, the default 10 is refused.
  item.MaxBuyNum = prompt::promptCheckedWithDefault<std::int64_t>(
      console, "    最多购买数量", "10", [&item](const std::string& answer) {
        prompt::Checked<std::int64_t> max = checkWholeNumber(answer, kMaxBuyRule);
        if (max.problem.empty() && max.value < item.MinBuyNum) max.problem = kMaxBelowMin;
        return max;
      });
  return std::optional<model::ChargeItem>(std::move(item));
}

}  // namespace

Result<std::vector<model::ChargeItem>> askChargeItems(prompt::Console& console) {
  std::ostream& out = console.out;
  out << "\n  ── 收费项设置 ──\n  提示: 收费报名活动需要至少添加一个收费项（门票/商品等）\n\n";
  std::vector<model::ChargeItem> items;
  if (prompt::promptYesNo(console, "  是否开启收款", true) != 1) return items;
  for (;;) {
    out << "  [收费项 " << items.size() + 1 << "]\n";
    Result<std::optional<model::ChargeItem>> item = askChargeItem(console, items.empty());
    if (!item.ok()) return item.error();
    if (!*item) {
      out << "  未填名称，结束添加收费项（共 " << items.size() << " 项）\n";
      return items;
    }
    items.push_back(std::move(**item));
    out << "\n";
    if (prompt::promptConfirm(console, "  是否继续添加收费项") != 1) return items;
    // The limit is tested after the user agrees to go on, so only someone asking for a 21st item
    // sees the notice.
    if (items.size() >= kMaxChargeItems) {
      out << "  ⚠️  收费项最多20个\n";
      return items;
    }
  }
}

}  // namespace brivon::cmd::wizard
