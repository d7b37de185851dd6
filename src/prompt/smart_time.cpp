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

// The digits at s[at], s[at+1], ... s[at+count-1] as a number; the caller
// has checked they are digits.
int digitsAt(std::string_view s, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (s[i] - '0');
  return value;
}

// "YYYY-MM-DD HH:MM:SS" with digits in every digit place.
bool hasDateTimeShape(std::string_view s) {
  static constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (s.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool digit = s[i] >= '0' && s[i] <= '9';
    if (kShape[i] == '0' ? !digit : s[i] != kShape[i]) return false;
  }
  return true;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// A well-shaped date-time that names a real moment.
bool isRealDateTime(std::string_view s) {
  if (!hasDateTimeShape(s)) return false;
  const int year = digitsAt(s, 0, 4);
  const int month = digitsAt(s, 5, 2);
  const int day = digitsAt(s, 8, 2);
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
  return digitsAt(s, 11, 2) <= 23 && digitsAt(s, 14, 2) <= 59 && digitsAt(s, 17, 2) <= 59;
}

}  // namespace

std::string timeProblem(std::string_view dateTime, std::string_view notBefore) {
  if (!hasDateTimeShape(dateTime)) return std::string(kUnknownTime);
  if (!isRealDateTime(dateTime)) return std::string(kImpossibleTime);
  // Fixed-width digits compare in time order as text.
  if (isRealDateTime(notBefore) && dateTime < notBefore) return std::string(kEndBeforeBegin);
  return {};
}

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
