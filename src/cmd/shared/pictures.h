// Where this run's pictures go (--show): the login code and the sharing
// step's poster and code, handed to the viewer, drawn in the terminal or
// only named by their path or address.
#pragma once

#include <string>

#include "cmd/context.h"
#include "picture/show_mode.h"
#include "poster/image.h"
#include "poster/share.h"

namespace brivon::cmd {

// --show as it applies to this run: Viewer, Terminal or None. Terminal
// only where a drawing may be written (standard output a terminal and not
// reserved for --json); an explicit terminal elsewhere comes to None, so no
// graphics escapes reach a file or pipe.
picture::ShowMode showModeOf(const Context& ctx);

// Whether --show was auto (whose terminal drawing falls back to the viewer).
bool showIsAuto(const Context& ctx);

// Writes a drawing onto standard output after the human lines so far.
void writeDrawing(Context& ctx, const std::string& drawing);

// The sharing step's environment for this run: its output, transport and,
// by --show, the viewer (ctx.openURL) or the terminal (the poster drawn as
// a picture, the code on its own below it so that it can be scanned) or
// nothing. A terminal drawing that fails falls back to the viewer under
// auto and says "  ⚠️  无法在终端显示图片: %v" under terminal.
poster::ShareEnv shareEnvOf(Context& ctx);

}  // namespace brivon::cmd
