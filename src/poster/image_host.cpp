/*
 * Looks the variable up on each call and caches nothing here; empty counts as unset.
 */
#include "poster/image_host.h"

#include "platform/platform.h"

namespace brivon::poster {

std::string imageHostBase() {
  if (auto host = platform::getEnv("BRIVON_IMAGE_HOST"); host && !host->empty()) return *host;
  return kDefaultImageHost;
}

}  // namespace brivon::poster
