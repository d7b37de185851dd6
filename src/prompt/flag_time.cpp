/*
 * Settles a time flag's value before it is sent, and checks the order of two such values. flagTime
 * normalizes the text and examines it further only if its first ten characters are shaped like a
 * date; clockOf then decides whether the rest is a clock worth checking. Both public functions
 * leave the verdict on a full date-time to timeProblem.
 */
#include "prompt/flag_time.h"

#include <initializer_list>

#include "base/date_text.h"
#include "base/text.h"
#include "prompt/smart_time.h"

namespace brivon::prompt {

namespace {

bool digitsAt(std::string_view s, std::initializer_list<std::size_t> places) {
  for (std::size_t i : places) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

// The time after a date, " HH:MM" or " HH:MM:SS", as "HH:MM:SS"; empty for
// any other text.
std::string clockOf(std::string_view rest) {
  // The seconds are added for the check alone; flagTime still returns the value without them, so
  // "08:00" stays "08:00".
  if (rest.size() == 6 && rest[0] == ' ' && rest[3] == ':' && digitsAt(rest, {1, 2, 4, 5})) {
    return std::string(rest.substr(1)) + ":00";
  }
  if (rest.size() == 9 && rest[0] == ' ' && rest[3] == ':' && rest[6] == ':' &&
      digitsAt(rest, {1, 2, 4, 5, 7, 8})) {
    return std::string(rest.substr(1));
  }
  return {};
}

}  // namespace

Result<std::string> flagTime(std::string_view typed, std::string_view defaultTime,
                             std::string_view label) {
  std::string value = normalizeDateTime(typed, defaultTime);
  const std::string_view v = value;
  // The length test must come first, since it keeps v[4] and v[7] in range.
  if (v.size() >= 10 && v[4] == '-' && v[7] == '-' && digitsAt(v, {0, 1, 2, 3, 5, 6, 8, 9})) {
    const std::string date(v.substr(0, 10));
    const std::string clock = clockOf(v.substr(10));
    // A tail that clockOf does not recognise, such as "T08:00", leaves just the date to be
    // checked.
    const bool impossible =
        !text::isRealDate(date) || (!clock.empty() && !timeProblem(date + " " + clock).empty());
    if (impossible) {
      std::string message(label);
      message += "不存在: ";
      message += text::trimSpace(typed);
      message += "（请用 2026-05-27 或 2026-05-27 00:00:00）";
      return Error{std::move(message)};
    }
  }
  return value;
}

Status checkTimeOrder(std::string_view begin, std::string_view end) {
  // Other problems that timeProblem reports are let through here; this check refuses nothing but
  // the order.
  if (timeProblem(end, begin) != kEndBeforeBegin) return Status::Ok();
  std::string message = "结束时间不能早于开始时间（开始: ";
  message += begin;
  message += "，结束: ";
  message += end;
  message += "）";
  return Error{std::move(message)};
}

}  // namespace brivon::prompt
