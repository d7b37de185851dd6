// Reading the numbers the wizards ask for. The readers are lenient (what
// does not read as a number becomes 0); the checks say why an answer is no
// number of its question's range, so the wizards can ask again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "prompt/prompt.h"

namespace brivon::cmd::wizard {

// An optional sign and decimal digits, nothing else: the value, clamped to
// the int64 limits when it is longer. Any other text (empty, "abc", "1.5",
// " 7") gives 0.
std::int64_t readWholeNumber(std::string_view text);

// A position typed at the form menu: a decimal integer from 1 to `count`,
// or nullopt for anything else (out of range included).
std::optional<std::size_t> readPosition(std::string_view text, std::size_t count);

// A unit price in yuan: an optional sign, digits with an optional fraction
// and exponent (".5", "9.", "1e3"). Text that is no such number is 0.
// nullopt when the text names or reaches an infinite or not-a-number value
// ("inf", "NaN", "1e999"): JSON cannot carry it, so the caller asks again.
std::optional<double> readPrice(std::string_view text);

// The largest count the wizards send: the service keeps counts in 32 bits.
inline constexpr std::int64_t kMaxCount = 2147483647;

// Shown for a whole number above kMaxCount.
inline constexpr std::string_view kNumberTooLarge = "数字过大，请重新输入";

// The range of one whole-number question and what is said when an answer
// is no whole number or lies below `min`.
struct WholeNumberRule {
  std::int64_t min;
  std::int64_t max;
  std::string_view notInRange;
};

inline constexpr WholeNumberRule kQuotaRule{-1, kMaxCount,
                                            "名额须为 -1（不限）或 0 以上的整数，请重新输入"};
inline constexpr WholeNumberRule kStockRule{0, kMaxCount, "库存数量须为 0 以上的整数，请重新输入"};
inline constexpr WholeNumberRule kMinBuyRule{1, kMaxCount,
                                             "最少购买数量须为 1 以上的整数，请重新输入"};
inline constexpr WholeNumberRule kMaxBuyRule{1, kMaxCount,
                                             "最多购买数量须为 1 以上的整数，请重新输入"};
inline constexpr WholeNumberRule kCheckTimesRule{0, kMaxCount,
                                                 "打卡次数须为 0 以上的整数，请重新输入"};

// Shown when the maximum purchase is below the minimum.
inline constexpr std::string_view kMaxBelowMin = "最多购买数量不能小于最少购买数量，请重新输入";

// readWholeNumber of the answer, with rule.notInRange when it is no whole
// number or below rule.min, and kNumberTooLarge above rule.max.
prompt::Checked<std::int64_t> checkWholeNumber(std::string_view text, const WholeNumberRule& rule);

// Reasons a price is refused.
inline constexpr std::string_view kPriceNotANumber = "单价必须是数字，请重新输入";
inline constexpr std::string_view kPriceNotFinite = "单价必须是有限的数字，请重新输入";
inline constexpr std::string_view kNegativePrice = "单价不能为负数，请重新输入";

// readPrice of the answer (0 where it has none) with the reason it cannot
// be used: no number, infinite or not-a-number, or below 0.
prompt::Checked<double> checkPrice(std::string_view text);

}  // namespace brivon::cmd::wizard
