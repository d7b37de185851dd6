/*
 * Produces and checks fixed-width date-time texts and derives an activity's state by comparing
 * them as strings. The fields run from year to second with zero padding, so string order is time
 * order and nothing is parsed into a time value.
 */
#include "sandbox/domain/clock.h"

#include <cctype>
#include <ctime>

namespace brivon::sandbox {
namespace {

// An absent or non-string member gives an empty text, which sorts before every real time: without
// an endTime an activity counts as ended.
std::string textMember(const json::Value& config, const char* key) {
  auto it = config.find(key);
  if (it == config.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

int number(std::string_view text, std::size_t at, std::size_t len) {
  int n = 0;
  for (std::size_t i = at; i < at + len; ++i) n = n * 10 + (text[i] - '0');
  return n;
}

}  // namespace

std::string nowText() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

bool isDateTimeText(std::string_view text) {
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  // number() checks nothing itself, so the shape loop must have passed first.
  const int month = number(text, 5, 2), day = number(text, 8, 2);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && number(text, 11, 2) < 24 &&
         number(text, 14, 2) < 60 && number(text, 17, 2) < 60;
}

std::string fmStatusAt(const Activity& a, const std::string& now) {
  if (a.override == Override::Stopped) return "2";
  // Both comparisons are strict, so the begin and end seconds themselves count as running.
  if (now > textMember(a.config, "endTime")) return "2";
  if (now < textMember(a.config, "beginTime") && a.override != Override::StartedEarly) return "3";
  return "1";
}

std::string listStateOf(const std::string& fmStatus) {
  if (fmStatus == "3") return "1";
  if (fmStatus == "2") return "2";
  return "3";
}

}  // namespace brivon::sandbox
