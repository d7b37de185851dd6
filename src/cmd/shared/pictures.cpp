/*
 * Decides where pictures go and builds the sharing step's environment to match. showModeOf settles
 * the mode from the --show choice, the output and the system, and shareEnvOf picks the env.show
 * callback by it. In terminal mode that callback draws through drawShared, whose result decides
 * whether the viewer opens instead.
 */
#include "cmd/shared/pictures.h"

#include <ostream>

#include "base/display_text.h"
#include "poster/image_host.h"
#include "poster/poster.h"

namespace brivon::cmd {

namespace {

constexpr const char* kNotDrawn = "  ⚠️  无法在终端显示图片: ";

picture::ShowMode chosenMode(const Context& ctx) {
  // Text that parseShowMode does not accept counts as auto.
  return picture::parseShowMode(ctx.show).value_or(picture::ShowMode::Auto);
}

// Draws the sharing step's pictures; false when nothing could be drawn.
bool drawShared(Context& ctx, const poster::SharedPictures& pictures) {
  const std::optional<platform::TerminalSize> size = ctx.terminalSize();
  if (!size) return false;
  bool drawn = false;
  if (pictures.poster != nullptr) {
    Result<std::string> poster = ctx.drawPicture(*pictures.poster, *size, ctx.environment);
    if (!poster.ok()) {
      // Under auto the failure stays quiet, because the caller then opens the viewer.
      if (!showIsAuto(ctx)) ctx.out << kNotDrawn << text::displayValue(poster.message()) << "\n";
      // The code is not tried after a failed poster: false lets auto hand the whole target to the
      // viewer.
      return false;
    }
    writeDrawing(ctx, *poster);
    drawn = true;
  }
  if (pictures.code != nullptr) {
    Result<picture::CodeDrawing> code =
        picture::drawCode(*pictures.code, *size, ctx.drawPicture, ctx.environment);
    if (!code.ok()) {
      if (!showIsAuto(ctx)) ctx.out << kNotDrawn << text::displayValue(code.message()) << "\n";
      // True if the poster is already on screen, so auto does not open the viewer on top of it.
      return drawn;
    }
    // A code too small to draw is no error. With no poster drawn either, the result stays false
    // and auto opens the viewer.
    if (!code->tooSmall) {
      writeDrawing(ctx, code->text);
      drawn = true;
    }
  }
  return drawn;
}

}  // namespace

picture::ShowMode showModeOf(const Context& ctx) {
  const bool terminal = ctx.picturesOnStdout && ctx.stdoutIsTerminal();
  const picture::ShowMode mode =
      picture::resolveShowMode(chosenMode(ctx), terminal, picture::thisSystem(), ctx.environment);
  if (mode == picture::ShowMode::Terminal && !terminal) return picture::ShowMode::None;
  return mode;
}

bool showIsAuto(const Context& ctx) { return chosenMode(ctx) == picture::ShowMode::Auto; }

void writeDrawing(Context& ctx, const std::string& drawing) {
  // The two streams are flushed separately, so the pending lines must go out before the drawing,
  // and the drawing before any later line.
  ctx.out << std::flush;
  ctx.rawOut << drawing << std::flush;
}

poster::ShareEnv shareEnvOf(Context& ctx) {
  poster::ShareEnv env{ctx.out, poster::defaultPosterEnv(ctx.transport), poster::imageHostBase(),
                       ctx.openURL};
  switch (showModeOf(ctx)) {
    case picture::ShowMode::Viewer:
    case picture::ShowMode::Auto:
      // env.show keeps the value ShareEnv was built with.
      break;
    case picture::ShowMode::None:
      // An empty callback replaces the initial one, so nothing is opened or drawn.
      env.show = [](const std::string&, const poster::SharedPictures&) {};
      break;
    case picture::ShowMode::Terminal:
      // Holds ctx by reference, so the returned environment must not outlive it.
      env.show = [&ctx](const std::string& target, const poster::SharedPictures& pictures) {
        if (!drawShared(ctx, pictures) && showIsAuto(ctx)) ctx.openURL(target);
      };
      break;
  }
  return env;
}

}  // namespace brivon::cmd
