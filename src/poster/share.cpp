#include "poster/share.h"

#include <optional>

#include "base/display_text.h"
#include "json/json.h"

namespace brivon::poster {

namespace {

// The `smallCode` path of the code response, or nullopt after printing the
// warning that ends the step.
std::optional<std::string> smallCodeOf(const std::string& data, std::ostream& out) {
  // A null `data` reads as an empty object.
  auto parsed = json::parse(data);
  if (!parsed || !(parsed->is_object() || parsed->is_null())) {
    out << "  ⚠️  解析小程序码数据失败\n";
    return std::nullopt;
  }
  if (parsed->is_object()) {
    const auto it = parsed->find("smallCode");
    if (it != parsed->end() && it->is_string() && !it->get<std::string>().empty())
      return it->get<std::string>();
  }
  out << "  ⚠️  小程序码为空\n";
  return std::nullopt;
}

}  // namespace

SharedCode showQRCode(const Result<client::APIResponse>& code, std::int64_t activityID,
                      std::string_view name, const ShareEnv& env) {
  SharedCode shared;
  if (!code) {
    env.out << "  ⚠️  获取小程序码失败: " << code.message() << "\n";
    return shared;
  }
  const auto smallCode = smallCodeOf(code->Data, env.out);
  if (!smallCode) return shared;

  const std::string address = env.imageHost + *smallCode;
  env.out << "  小程序码: " << text::displayValue(address) << "\n";
  shared.codeURL = address;

  const std::string title = name.empty() ? "活动" + std::to_string(activityID) : std::string(name);
  auto poster = generatePoster(title, address, env.poster);
  if (!poster) {
    env.out << "  ⚠️  生成海报失败: " << poster.message() << "，直接打开二维码\n";
    env.open(address);
    return shared;
  }
  if (!poster->notRenamed.empty()) {
    env.out << "  ⚠️  无法替换已有的海报文件: " << poster->notRenamed << "\n";
  }
  env.out << "  海报已生成: " << poster->path << "\n";
  env.open(poster->path);
  shared.posterPath = poster->path;
  return shared;
}

}  // namespace brivon::poster
