// Where to look for a font that can draw Chinese text.
#pragma once

#include <string>
#include <vector>

namespace brivon::platform {

struct FontCandidate {
  std::string path;
  int faceIndex = 0;  // the face inside a collection (.ttc)
  friend bool operator==(const FontCandidate&, const FontCandidate&) = default;
};

// Font files to try, best first. On Windows the system's Microsoft YaHei
// (regular, bold), SimHei and SimSun; elsewhere fontconfig's best match for
// Chinese followed by the usual CJK font locations. When BRIVON_FONT_FILES
// is set, its paths (separated by ':', ';' on Windows) are the whole list.
std::vector<FontCandidate> chineseFontCandidates();

}  // namespace brivon::platform
