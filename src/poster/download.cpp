#include "poster/download.h"

#include "poster/codec.h"

namespace brivon::poster {

client::HttpLimits downloadLimits() {
  client::HttpLimits limits;
  limits.total = std::chrono::seconds(30);
  limits.maxRedirects = 10;
  limits.maxBody = std::size_t{10} << 20;
  // A plain fetch without the service's headers: an image host may hand
  // the file on to another server.
  limits.sameOriginRedirects = false;
  return limits;
}

Result<Image> downloadImage(client::Transport& transport, const std::string& url,
                            const client::Headers& headers) {
  const client::HttpResult r = transport.send({"GET", url, headers, ""}, downloadLimits());
  if (!r.ok()) return Error{r.error().message};
  if (r.response().status != 200) return Error{"HTTP " + std::to_string(r.response().status)};

  const auto bytes = asBytes(r.response().body);
  if (auto png = decodePng(bytes)) return png;
  if (auto jpeg = decodeJpeg(bytes)) return jpeg;
  return Error{"无法解码图片"};
}

}  // namespace brivon::poster
