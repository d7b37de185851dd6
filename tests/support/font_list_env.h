// What the font tests share: BRIVON_FONT_FILES set or cleared for one test.
#pragma once

#include <optional>
#include <string>

#include "support/env.h"

namespace brivon::platform {

// Sets or clears BRIVON_FONT_FILES for one test and restores it afterwards.
struct FontListEnv : testing::ScopedEnv {
  explicit FontListEnv(const char* value)
      : ScopedEnv("BRIVON_FONT_FILES", value ? std::optional<std::string>(value) : std::nullopt) {}
};

}  // namespace brivon::platform
