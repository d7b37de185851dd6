/*
 * Reduces any poster failure to a warning and falls back to the code's address, so env.open is
 * called once on either path. Printed values go through displayValue, while the viewer and the
 * returned SharedCode get the raw strings.
 */
#include "poster/share.h"

#include "base/display_text.h"

namespace brivon::poster {

SharedCode showQRCode(std::string_view smallCode, std::int64_t activityID, std::string_view name,
                      const ShareEnv& env) {
  SharedCode shared;
  const std::string address = env.imageHost + std::string(smallCode);
  env.out << "  小程序码: " << text::displayValue(address) << "\n";
  shared.codeURL = address;

  const std::string title = name.empty() ? "活动" + std::to_string(activityID) : std::string(name);
  auto poster = generatePoster(title, address, env.poster);
  if (!poster) {
    env.out << "  ⚠️  生成海报失败: " << text::displayValue(poster.message())
            << "，直接打开二维码\n";
    env.open(address);
    // codeURL is already set here, and the empty posterPath tells the caller that no poster
    // exists.
    return shared;
  }
  if (!poster->notRenamed.empty()) {
    env.out << "  ⚠️  无法替换已有的海报文件: "
            << text::displayValue(poster->notRenamed) << "\n";
  }
  env.out << "  海报已生成: " << text::displayValue(poster->path) << "\n";
  env.open(poster->path);
  shared.posterPath = poster->path;
  return shared;
}

}  // namespace brivon::poster
