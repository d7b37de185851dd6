// Turns what a user types for a date into the service's date-time text
// "YYYY-MM-DD HH:MM:SS". Neither converter ever fails: text it does not
// understand comes back trimmed but otherwise unchanged. The wizards then
// judge the result with timeProblem and ask again; the create command's
// flags leave that to the service.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace brivon::prompt {

// Completes a bare date (10 bytes holding a "-") with defaultTime; used for
// the create command's flags.
std::string normalizeDateTime(std::string_view input, std::string_view defaultTime);

// Also understands 今天/today, 明天/tomorrow, 后天, "+N" (N days from today,
// N may be zero or negative), a short positive "N", and "MM-DD" in the
// current year. `today` is passed in so the result does not depend on the
// clock.
std::string parseSmartTime(std::string_view input, std::string_view defaultTime,
                           platform::Date today);

// Why a converted time cannot be sent, as the wizards say it before asking
// again, or empty when it can: kUnknownTime when `dateTime` is not of the
// form "YYYY-MM-DD HH:MM:SS" (all digits), kImpossibleTime when it names no
// real moment (month 1-12, a day the month has, leap years included, hour
// 0-23, minute and second 0-59), kEndBeforeBegin when `notBefore` is given,
// is itself such a real date-time and is later than `dateTime`.
std::string timeProblem(std::string_view dateTime, std::string_view notBefore = {});

inline constexpr std::string_view kUnknownTime = "无法识别的时间，请重新输入";
inline constexpr std::string_view kImpossibleTime = "日期或时间不存在，请重新输入";
inline constexpr std::string_view kEndBeforeBegin = "结束时间不能早于开始时间，请重新输入";

}  // namespace brivon::prompt
