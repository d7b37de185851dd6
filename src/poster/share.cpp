/*
 * Forms the code's address, has the poster made and saved, then hands the viewer the poster file,
 * or the address itself when either step fails.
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

  // An empty name with activityID 42 gives the title "活动42".
  const std::string title = name.empty() ? "活动" + std::to_string(activityID) : std::string(name);
  const auto hand = [&env](const std::string& target, const SharedPictures& pictures) {
    if (env.show) {
      env.show(target, pictures);
    } else {
      env.open(target);
    }
  };
  auto made = makePoster(title, address, env.poster);
  Result<PosterFile> poster =
      made ? (env.save ? env.save(*made) : writePoster(*made, env.poster.outputDir))
           : Result<PosterFile>(made.error());
  if (!poster) {
    env.out << "  ⚠️  生成海报失败: " << text::displayValue(poster.message())
            << "，直接打开二维码\n";
    SharedPictures pictures;
    // Saving can fail after the download succeeded, so the code picture may still exist; `poster`
    // stays null although a canvas was composed.
    if (made) pictures.code = &made->code;
    hand(address, pictures);
    return shared;
  }
  if (!poster->notRenamed.empty()) {
    env.out << "  ⚠️  无法替换已有的海报文件: "
            << text::displayValue(poster->notRenamed) << "\n";
  }
  env.out << "  海报已生成: " << text::displayValue(poster->path) << "\n";
  // Both pointers refer into the local `made`, so a `show` callback must not keep them after it
  // returns.
  hand(poster->path, SharedPictures{&made->canvas, &made->code});
  shared.posterPath = poster->path;
  return shared;
}

}  // namespace brivon::poster
