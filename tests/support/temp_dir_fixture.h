// What the platform layer's file tests share: a fresh folder per test,
// removed afterwards.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace brivon::platform {

class TempDir : public ::testing::Test {
 protected:
  testing::TempDir scratch{"brivon-platform"};
  const std::filesystem::path& dir = scratch.path();
};

}  // namespace brivon::platform
