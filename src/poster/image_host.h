// The host that serves the activity code images named by the service.
#pragma once

#include <string>

namespace brivon::poster {

inline constexpr const char* kDefaultImageHost = "https://img.brivon.cn/";

// The base URL that `smallCode` is appended to: kDefaultImageHost, unless
// BRIVON_IMAGE_HOST is set to a non-empty value (HTTPS, ending in "/").
std::string imageHostBase();

}  // namespace brivon::poster
