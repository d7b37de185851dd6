#include "cmd/account/login.h"

#include <ostream>

#include "base/display_text.h"
#include "base/text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/pictures.h"
#include "cmd/shared/session.h"
#include "model/records.h"
#include "poster/download.h"

namespace brivon::cmd {

cli::Command loginCommand(Context& ctx) {
  return {"login",
          "扫码登录",
          "生成二维码，用微信扫码完成登录",
          cli::ArgRule::any(),
          {},
          [&ctx](const cli::Invocation&) { return runLogin(ctx, LoginOptions{}); }};
}

namespace {

constexpr int kPollAttempts = 120;
constexpr std::chrono::seconds kPollPause{2};
constexpr const char* kRule = "========================================";
constexpr const char* kOpenedNote = "  已在浏览器中打开二维码，也可以复制上方链接手动打开";
constexpr const char* kNotOpenedNote = "  未能打开浏览器，请复制上方链接在浏览器中打开";
constexpr const char* kNoDisplayNote = "  没有图形界面，请复制上方链接在浏览器中打开";
constexpr const char* kCopyNote = "  请复制上方链接在浏览器中打开";
constexpr const char* kTimedOut = "登录超时，请重新执行 brivon login";

// One status poll; true once the phone has confirmed. Every failure is a
// "not yet": the wait goes on.
bool pollConfirmed(client::Client& c, const std::string& sceneKey, std::string& token) {
  auto answer = api::pollLoginStatus(c, sceneKey);
  if (!answer.ok() || !answer->decodeStatus.ok()) return false;
  const model::LoginStatusResponse& status = answer->record;
  if (status.Status != "confirmed") return false;
  token = status.Token;
  return true;
}

bool isWebAddress(const std::string& url) {
  const std::string lower = text::asciiLower(url.substr(0, 8));
  return lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
}

// The address comes from the network: only a web page is handed to the
// opener, never a local file or program.
platform::BrowserOpening openCode(Context& ctx, const std::string& url) {
  if (!isWebAddress(url)) return platform::BrowserOpening::NotStarted;
  return ctx.openBrowser(url);
}

// Draws the login code in the terminal when its address gives a picture
// (asked for as one); false when it does not or cannot be drawn, leaving
// only the address. Under --show terminal a drawing that fails says why.
bool drawLoginCode(Context& ctx, const std::string& url) {
  if (!isWebAddress(url)) return false;
  const std::optional<platform::TerminalSize> size = ctx.terminalSize();
  if (!size) return false;
  Result<poster::Image> image =
      poster::downloadImage(ctx.transport, url, {{"Accept", "image/png, image/jpeg"}});
  if (!image.ok()) return false;
  Result<picture::CodeDrawing> drawing =
      picture::drawCode(*image, *size, ctx.drawPicture, ctx.environment);
  if (!drawing.ok()) {
    if (!showIsAuto(ctx)) {
      ctx.out << "  ⚠️  无法在终端显示图片: " << text::displayValue(drawing.message())
              << "\n";
    }
    return false;
  }
  if (drawing->tooSmall) return false;
  writeDrawing(ctx, drawing->text);
  return true;
}

// Without a viewer: $BROWSER when the user set one, nothing otherwise.
platform::BrowserOpening openNamedBrowser(Context& ctx, const std::string& url) {
  const std::optional<std::string> browser = ctx.environment("BROWSER");
  if (!browser || browser->empty()) return platform::BrowserOpening::NoGraphicalSession;
  return openCode(ctx, url);
}

// The line under the address: where the code is now, or what to do.
const char* openingNote(platform::BrowserOpening opening) {
  switch (opening) {
    case platform::BrowserOpening::Started:
      return kOpenedNote;
    case platform::BrowserOpening::NoGraphicalSession:
      return kNoDisplayNote;
    case platform::BrowserOpening::NotStarted:
      break;
  }
  return kNotOpenedNote;
}

}  // namespace

Status runLogin(Context& ctx, const LoginOptions&) {
  std::ostream& out = ctx.out;
  if (environmentToken(ctx)) ctx.err << kEnvironmentTokenNote << "\n";
  // Found out now rather than after the user has scanned the code: a login
  // that cannot be kept is not worth a scan. An existing login stays as
  // it is until the new one replaces it.
  if (Status s = ctx.store.checkWritable(); !s.ok()) return wrap("保存配置失败: ", s.error());
  client::Client c = makeClient(ctx, "");
  auto answer = api::requestLoginQRCode(c);
  if (!answer.ok()) return wrap("获取二维码失败: ", answer.error());
  if (!answer->decodeStatus.ok()) return wrap("解析二维码响应失败: ", answer->decodeStatus.error());
  const model::QRCodeResponse& qr = answer->record;

  out << "\n" << kRule << "\n  请用微信扫描以下二维码登录\n" << kRule << "\n\n";
  const picture::ShowMode show = showModeOf(ctx);
  if (show == picture::ShowMode::Viewer) {
    // The address stands on the screen whatever the opener makes of it:
    // over SSH or without a display it is the only way to the code.
    out << "  " << text::displayValue(qr.QRCodeURL) << "\n" << std::flush;
    out << openingNote(openCode(ctx, qr.QRCodeURL)) << "\n\n  等待扫码" << std::flush;
  } else {
    const bool terminal = show == picture::ShowMode::Terminal;
    const bool drawn = terminal && drawLoginCode(ctx, qr.QRCodeURL);
    if (drawn) out << "\n";
    out << "  " << text::displayValue(qr.QRCodeURL) << "\n" << std::flush;
    if (terminal) {
      const platform::BrowserOpening opening = openNamedBrowser(ctx, qr.QRCodeURL);
      if (opening != platform::BrowserOpening::NoGraphicalSession) {
        out << openingNote(opening) << "\n";
      } else if (!drawn && showIsAuto(ctx)) {
        // auto with nothing drawn: the viewer, as where there is a display.
        out << openingNote(openCode(ctx, qr.QRCodeURL)) << "\n";
      } else if (!drawn) {
        out << kCopyNote << "\n";
      }
    }
    out << "\n  等待扫码" << std::flush;
  }

  std::string token;
  bool confirmed = false;
  for (int attempt = 0; attempt < kPollAttempts && !confirmed; ++attempt) {
    ctx.sleep(kPollPause);
    out << "." << std::flush;
    confirmed = pollConfirmed(c, qr.SceneKey, token);
  }
  if (!confirmed) {
    // A failure like any other, so that a script sees it in the exit status;
    // the command tree reports the message on standard error.
    out << "\n";
    return Error{kTimedOut};
  }
  // A token that could never be sent as a header is no login: say so before
  // announcing one (the store refuses it with the same words).
  if (text::hasControlChar(token)) {
    out << "\n";
    return Error{"保存配置失败: 令牌含有控制字符，拒绝保存"};
  }
  out << "\n\n  ✅ 登录成功!\n";

  // The profile only decorates the stored login: a failed or partly
  // decoded answer leaves the missing facts empty.
  c.setToken(token);
  model::UserInfoResponse user;
  if (auto info = api::fetchUserInfo(c, api::Use::Lenient); info.ok()) {
    user = std::move(info->record);
  }

  config::Config cfg;
  cfg.Token = token;
  cfg.ServerURL = ctx.server;
  cfg.AppID = ctx.appid;
  cfg.UserID = user.ID;
  cfg.Nickname = user.Nickname;
  if (Status s = ctx.store.save(cfg); !s.ok()) return wrap("保存配置失败: ", s.error());

  out << "  用户: " << text::displayValue(user.Nickname) << " (ID: " << user.ID << ")\n";
  out << "  Token 已保存到 " << ctx.store.configPath() << "\n\n";
  return Status::Ok();
}

}  // namespace brivon::cmd
