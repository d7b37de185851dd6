#include "cmd/wizard/charge_items.h"

#include <optional>
#include <ostream>
#include <string>

#include "cmd/wizard/answer_numbers.h"

namespace brivon::cmd::wizard {

namespace {

// Text that is no number is a price of 0; an infinite or not-a-number
// value is refused and asked for again.
Result<double> askPrice(prompt::Console& console) {
  for (;;) {
    Result<std::string> answer = prompt::promptRequired(console, "    单价（元，0=免费）");
    if (!answer.ok()) return answer.error();
    if (std::optional<double> price = readPrice(*answer)) return *price;
    console.out << kBadPriceWarning;
  }
}

Result<model::ChargeItem> askChargeItem(prompt::Console& console) {
  Result<std::string> name =
      prompt::promptRequired(console, "    名称（如：成人票/儿童票/VIP套票）");
  if (!name.ok()) return name.error();
  Result<double> price = askPrice(console);
  if (!price.ok()) return price.error();
  model::ChargeItem item;
  item.ItemName = std::move(*name);
  item.UnitPrice = *price;
  item.Stock = readWholeNumber(prompt::promptWithDefault(console, "    库存数量", "999"));
  item.RemainingStock = item.Stock;
  item.MinBuyNum = readWholeNumber(prompt::promptWithDefault(console, "    最少购买数量", "1"));
  item.MaxBuyNum = readWholeNumber(prompt::promptWithDefault(console, "    最多购买数量", "10"));
  return item;
}

}  // namespace

Result<std::vector<model::ChargeItem>> askChargeItems(prompt::Console& console) {
  std::ostream& out = console.out;
  out << "\n  ── 收费项设置 ──\n  提示: 收费报名活动需要至少添加一个收费项（门票/商品等）\n\n";
  std::vector<model::ChargeItem> items;
  if (prompt::promptYesNo(console, "  是否开启收款", true) != 1) return items;
  for (;;) {
    out << "  [收费项 " << items.size() + 1 << "]\n";
    Result<model::ChargeItem> item = askChargeItem(console);
    if (!item.ok()) return item.error();
    items.push_back(std::move(*item));
    out << "\n";
    if (prompt::promptConfirm(console, "  是否继续添加收费项") != 1) return items;
    if (items.size() >= kMaxChargeItems) {
      out << "  ⚠️  收费项最多20个\n";
      return items;
    }
  }
}

}  // namespace brivon::cmd::wizard
