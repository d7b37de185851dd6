// What the shared part of the font search asks of each system's half.
// Inside the platform layer only.
#pragma once

#include <vector>

#include "platform/fonts.h"

namespace brivon::platform::detail {

// The system's own font files for Chinese, best first (what
// chineseFontCandidates() gives when BRIVON_FONT_FILES is not set).
std::vector<FontCandidate> systemFontCandidates();

}  // namespace brivon::platform::detail
