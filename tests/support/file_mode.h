// Permission bits as tests see them. Windows keeps only "read-only or not"
// and reports every writable file as 0666, so a POSIX mode the program asks
// for has that as its Windows expectation.
#pragma once

#include <filesystem>

#include "platform/platform.h"

namespace brivon::testing {

inline unsigned modeOf(const std::filesystem::path& p) {
  return static_cast<unsigned>(std::filesystem::status(p).permissions()) & 07777;
}

constexpr unsigned expectedMode(unsigned posixMode) {
  return platform::kWindows ? 0666 : posixMode;
}

}  // namespace brivon::testing
