// The drawing half of the sharing step after an activity was created: from
// the mini-program code's path on the image host, compose the poster around
// the code and open the result. Best effort: every problem is one warning
// line, never a failure of the calling command. (The service call that
// names the code, and what its answer means, are cmd/shared/share's.)
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "poster/poster.h"

namespace brivon::poster {

// The pictures of a sharing step, for a caller that draws them: null for
// one that was not made.
struct SharedPictures {
  const Image* poster = nullptr;
  const Image* code = nullptr;  // as downloaded
};

struct ShareEnv {
  std::ostream& out;
  PosterEnv poster;
  std::string imageHost;                         // base URL, ends in "/"
  std::function<void(const std::string&)> open;  // hands a path or URL to the viewer
  // When set, called instead of `open` with the same path or address and
  // the pictures (drawn in the terminal).
  std::function<void(const std::string&, const SharedPictures&)> show{};
  // When set, where the poster is written instead of the usual file in
  // poster.outputDir; its failure is the poster warning's %v.
  std::function<Result<PosterFile>(const MadePoster&)> save{};
};

// What the step produced, for a caller that reports it (--json).
struct SharedCode {
  std::optional<std::string> codeURL;     // the code image address, once formed
  std::optional<std::string> posterPath;  // the poster file, once written
};

// `smallCode` is the code image's path on the image host (not empty) for
// `activityID`; `name` titles the poster. Prints "  小程序码: %s" and
// "  海报已生成: %s" with the file actually written, which is then opened;
// or "  ⚠️  生成海报失败: %v，直接打开二维码" before the code address is
// opened. A poster that could not take its usual name is announced with
// "  ⚠️  无法替换已有的海报文件: %v" before the line of the file it is in.
SharedCode showQRCode(std::string_view smallCode, std::int64_t activityID, std::string_view name,
                      const ShareEnv& env);

}  // namespace brivon::poster
