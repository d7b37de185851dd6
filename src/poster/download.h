// Fetching the code image: a plain GET without the service's headers.
#pragma once

#include <string>

#include "base/error.h"
#include "client/http.h"
#include "poster/image.h"

namespace brivon::poster {

// 30 s for the whole exchange (a stalled image host must not hold up the
// command), the usual 10 redirects, and a cap far above any code image.
client::HttpLimits downloadLimits();

// The image at `url`. Fails with the transport's own message, "HTTP %d" for
// any status but 200, or "无法解码图片" when the body is neither PNG nor JPEG
// (tried in that order, without sniffing).
// `headers` are sent as they are (the login code asks with an Accept).
Result<Image> downloadImage(client::Transport& transport, const std::string& url,
                            const client::Headers& headers = {});

}  // namespace brivon::poster
