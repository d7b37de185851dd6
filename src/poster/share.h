// The sharing step after an activity was created: fetch its mini-program
// code, compose the poster around it and open the result. Best effort: every
// problem is one warning line, never a failure of the calling command.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "client/client.h"
#include "json/json.h"
#include "poster/poster.h"

namespace brivon::poster {

struct ShareEnv {
  std::ostream& out;
  PosterEnv poster;
  std::string imageHost;                         // base URL, ends in "/"
  std::function<void(const std::string&)> open;  // hands a path or URL to the viewer
};

// The body of "/activity/getActivityCode" for `activityID`.
json::Value codeRequest(std::int64_t activityID);

void fetchAndShowQRCode(client::Client& c, std::int64_t activityID, std::string_view name,
                        const ShareEnv& env);

}  // namespace brivon::poster
