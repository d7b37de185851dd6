/*
 * Turns members of a JSON object into optional typed values. The typed getters go through
 * member(), which folds a non-object body, an absent key and a null into one null pointer.
 * Problems go to fail(), which keeps just the first, so a caller can read several members and test
 * ok() once.
 */
#include "sandbox/domain/body_reader.h"

#include <cmath>

namespace brivon::sandbox {

std::optional<std::int64_t> integralValue(const json::Value& v) {
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (!v.is_number_float()) return std::nullopt;
  const double d = v.get<double>();
  // 2^63 itself does not fit; everything below it does.
  if (!std::isfinite(d) || std::trunc(d) != d || d < -9.2233720368547758e18 ||
      d >= 9.2233720368547758e18) {
    return std::nullopt;
  }
  // The checks above keep this cast defined, since converting NaN or an out-of-range double is
  // undefined. 3.0 gives 3; 3.5 was already turned away.
  return static_cast<std::int64_t>(d);
}

const json::Value* BodyReader::member(const char* key) const {
  if (!body_.is_object()) return nullptr;
  auto it = body_.find(key);
  if (it == body_.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<std::int64_t> BodyReader::integer(const char* key, bool required) {
  const json::Value* v = member(key);
  if (v == nullptr) {
    if (required) fail(std::string("缺少参数: ") + key);
    return std::nullopt;
  }
  auto n = integralValue(*v);
  // `required` governs absence only: an optional member of the wrong type is still an error.
  if (!n) fail(std::string("参数类型错误: ") + key + " 应为整数");
  return n;
}

std::optional<std::int64_t> BodyReader::integerOrDigits(const char* key) {
  const json::Value* v = member(key);
  if (v != nullptr && v->is_string()) {
    const std::string& s = v->get_ref<const std::string&>();
    // Eighteen digits always fit in 64 bits, so stoll cannot throw.
    if (!s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == std::string::npos) {
      return std::stoll(s);
    }
    fail(std::string("参数类型错误: ") + key + " 应为整数");
    return std::nullopt;
  }
  return integer(key);
}

std::optional<std::string> BodyReader::text(const char* key, bool required) {
  const json::Value* v = member(key);
  if (v == nullptr) {
    if (required) fail(std::string("缺少参数: ") + key);
    return std::nullopt;
  }
  if (!v->is_string()) {
    fail(std::string("参数类型错误: ") + key + " 应为字符串");
    return std::nullopt;
  }
  return v->get<std::string>();
}

}  // namespace brivon::sandbox
