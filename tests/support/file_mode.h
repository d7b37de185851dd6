// Permission bits as tests see them. Windows keeps only "read-only or not"
// and reports every writable file as 0666, so a POSIX mode the program asks
// for has that as its Windows expectation.
#pragma once

#include <filesystem>

namespace brivon::testing {

inline unsigned modeOf(const std::filesystem::path& p) {
  return static_cast<unsigned>(std::filesystem::status(p).permissions()) & 07777;
}

constexpr unsigned expectedMode(unsigned posixMode) {
#ifdef _WIN32
  (void)posixMode;
  return 0666;
#else
  return posixMode;
#endif
}

}  // namespace brivon::testing
