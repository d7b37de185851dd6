// Sets and restores environment variables in tests, through the platform
// layer (on Windows the wide process environment, which the program reads).
// A test that includes this links brivon_platform.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace brivon::testing {

// `value` nullopt removes the variable; an empty string keeps it, empty.
inline void setEnv(const std::string& name, const std::optional<std::string>& value) {
  platform::setEnv(name.c_str(), value);
}

inline std::optional<std::string> getEnv(const std::string& name) {
  return platform::getEnv(name.c_str());
}

// Changes one variable for a scope and puts the old value back after it.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value)
      : name_(std::move(name)), saved_(getEnv(name_)) {
    setEnv(name_, value);
  }
  ~ScopedEnv() { setEnv(name_, saved_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void set(const std::optional<std::string>& value) { setEnv(name_, value); }

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace brivon::testing
