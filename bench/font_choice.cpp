// Prints the font file a poster would be drawn with on this machine, and
// its face index: the first of the font search's candidates that the
// poster's own loader takes. bench/run hands the same file to its
// ImageMagick reference. A measuring aid, never a test.
//
//   font_choice        prints "<path>\n<face index>\n", or fails
#include <cstdio>

#include "platform/fonts.h"
#include "poster/font.h"

int main() {
  for (const auto& c : brivon::platform::chineseFontCandidates()) {
    if (!brivon::poster::loadChineseFont({c})) continue;
    std::printf("%s\n%d\n", c.path.c_str(), c.faceIndex);
    return 0;
  }
  std::fputs("font_choice: no font the poster could use\n", stderr);
  return 1;
}
