/*
 * Gathers the run's output, transport, image host and URL opener into one poster environment and
 * hands the new activity to the QR code step.
 */
#include "cmd/share.h"

#include "poster/image_host.h"
#include "poster/share.h"

namespace brivon::cmd {

void shareActivity(Context& ctx, client::Client& c, std::int64_t activityID,
                   std::string_view name) {
  poster::ShareEnv env{ctx.out, poster::defaultPosterEnv(ctx.transport), poster::imageHostBase(),
                       ctx.openURL};
  poster::fetchAndShowQRCode(c, activityID, name, env);
}

}  // namespace brivon::cmd
