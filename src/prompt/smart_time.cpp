#include "prompt/smart_time.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "base/text.h"
#include "prompt/calendar.h"

namespace brivon::prompt {

namespace {

// An optional sign followed by decimal digits and nothing else; a day count
// beyond 32 bits is treated as no number at all rather than overflowing the
// calendar.
std::optional<std::int32_t> parseDayCount(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::int64_t magnitude = 0;
  for (char c : s) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > std::int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string withTime(std::string_view date, std::string_view defaultTime) {
  std::string out(date);
  out += ' ';
  out += defaultTime;
  return out;
}

std::string formatDate(platform::Date d) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::string daysFromToday(platform::Date today, long long n, std::string_view defaultTime) {
  return withTime(formatDate(addDays(today, n)), defaultTime);
}

}  // namespace

std::string normalizeDateTime(std::string_view input, std::string_view defaultTime) {
  const std::string_view s = text::trimSpace(input);
  if (s.size() == 10 && s.find('-') != std::string_view::npos) {
    return withTime(s, defaultTime);
  }
  return std::string(s);
}

std::string parseSmartTime(std::string_view input, std::string_view defaultTime,
                           platform::Date today) {
  const std::string_view s = text::trimSpace(input);
  const std::string lower = text::asciiLower(s);

  if (s == "今天" || lower == "today") return daysFromToday(today, 0, defaultTime);
  if (s == "明天" || lower == "tomorrow") return daysFromToday(today, 1, defaultTime);
  if (s == "后天") return daysFromToday(today, 2, defaultTime);

  if (!s.empty() && s.front() == '+') {
    // The rest may carry its own sign, so "+-1" means yesterday.
    if (const auto n = parseDayCount(s.substr(1))) return daysFromToday(today, *n, defaultTime);
    return std::string(s);
  }
  if (s.size() < 5) {
    // A bare count must be positive; "0" and "-3" pass through unchanged.
    if (const auto n = parseDayCount(s); n && *n > 0) return daysFromToday(today, *n, defaultTime);
    return std::string(s);
  }
  if (s.size() == 5 && s[2] == '-') {
    // Always the current year, even for a month-day already past.
    return withTime(std::to_string(today.year) + "-" + std::string(s), defaultTime);
  }
  if (s.size() == 10 && s[4] == '-') return withTime(s, defaultTime);
  return std::string(s);
}

}  // namespace brivon::prompt
