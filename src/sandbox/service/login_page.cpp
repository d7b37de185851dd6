// The pages a browser sees during a sandbox login.
#include <string>

#include "sandbox/domain/backend.h"
#include "sandbox/service/service.h"

namespace brivon::sandbox {
namespace {

// Leaves body and html open; each page function must append the closing tags itself.
constexpr const char* kHead =
    "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
    "<title>brivon-sandbox 登录</title></head>\n"
    "<body style=\"font-family: sans-serif; text-align: center; margin-top: 3em\">\n";

}  // namespace

// sceneKey goes unescaped into a URL and an attribute value, so it must hold no character special
// to either; route() calls this only after isHex() has accepted the key.
std::string loginPageHtml(const std::string& sceneKey) {
  // The key is our own hex text; nothing here echoes request input.
  std::string html = kHead;
  html += "<h1>brivon-sandbox 登录</h1>\n";
  html += "<p>这是本地沙箱，不需要微信：点击下方按钮即完成登录。</p>\n";
  html += "<img alt=\"登录二维码\" src=\"/cli/login/qr.png?key=" + sceneKey + "\">\n";
  // The browser sends the fields form-encoded in the body, where route() reads them with
  // parseForm() under the names "key" and "nickname"; renaming an input here breaks the
  // confirmation.
  html += "<form method=\"post\" action=\"/cli/login/confirm\">\n";
  html += "<input type=\"hidden\" name=\"key\" value=\"" + sceneKey + "\">\n";
  html += "<p><label>昵称 <input name=\"nickname\" value=\"" + std::string(kDefaultNickname) +
          "\"></label></p>\n";
  html += "<button type=\"submit\">确认登录</button>\n</form>\n</body></html>\n";
  return html;
}

// `known` is the result of confirmLogin(); route() sends the false variant with status 404.
std::string confirmedPageHtml(bool known) {
  std::string html = kHead;
  html += known ? "<h1>登录已确认</h1>\n<p>可以回到终端了。</p>\n"
                : "<h1>二维码不存在或已过期</h1>\n<p>请重新执行 brivon login。</p>\n";
  html += "</body></html>\n";
  return html;
}

}  // namespace brivon::sandbox
