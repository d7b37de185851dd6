// What the platform layer's file tests share: a fresh folder per test,
// removed afterwards, and this process's ID as the system gives it.
#pragma once

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace brivon::platform {

class TempDir : public ::testing::Test {
 protected:
  testing::TempDir scratch{"brivon-platform"};
  const std::filesystem::path& dir = scratch.path();
};

// This process's ID, asked of the system directly.
inline unsigned long processId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(::getpid());
#endif
}

}  // namespace brivon::platform
