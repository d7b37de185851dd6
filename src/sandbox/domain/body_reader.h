// Reads members of a request body with the types the contract gives them,
// collecting the first problem as a Chinese message for the envelope.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "json/json.h"

namespace brivon::sandbox {

class BodyReader {
 public:
  explicit BodyReader(const json::Value& body) : body_(body) {}

  // An integral JSON number within 64 bits. Absent or null gives nullopt,
  // and an error when `required`.
  std::optional<std::int64_t> integer(const char* key, bool required = true);
  // Like integer(), but a string of decimal digits is accepted too (the
  // code request sends the activity ID as a string).
  std::optional<std::int64_t> integerOrDigits(const char* key);
  std::optional<std::string> text(const char* key, bool required = true);
  // The member itself when it is present and not null.
  const json::Value* member(const char* key) const;
  // The whole body being read.
  const json::Value& body() const { return body_; }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

 private:
  const json::Value& body_;
  std::string error_;
};

// The integer a JSON number stands for, when it is integral and fits.
std::optional<std::int64_t> integralValue(const json::Value& v);

}  // namespace brivon::sandbox
