// Sets and restores environment variables in tests. On Windows the program
// reads the wide process environment, so that is the one changed there.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace brivon::testing {

#ifdef _WIN32
inline std::wstring wideForEnv(const std::string& s) {
  int len = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(len, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), len);
  return out;
}
#endif

// `value` nullopt removes the variable; an empty string keeps it, empty.
inline void setEnv(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
  const std::wstring wname = wideForEnv(name);
  SetEnvironmentVariableW(wname.c_str(), value ? wideForEnv(*value).c_str() : nullptr);
#else
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
#endif
}

inline std::optional<std::string> getEnv(const std::string& name) {
#ifdef _WIN32
  const std::wstring wname = wideForEnv(name);
  DWORD n = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring value(n, L'\0');
  value.resize(GetEnvironmentVariableW(wname.c_str(), value.data(), n));
  int len = WideCharToMultiByte(CP_UTF8, 0, value.data(), static_cast<int>(value.size()), nullptr,
                                0, nullptr, nullptr);
  std::string out(len, '\0');
  WideCharToMultiByte(CP_UTF8, 0, value.data(), static_cast<int>(value.size()), out.data(), len,
                      nullptr, nullptr);
  return out;
#else
  const char* v = std::getenv(name.c_str());
  return v ? std::optional<std::string>(v) : std::nullopt;
#endif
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
