// Where a picture of a run goes (the global --show): the system's viewer,
// the terminal itself, or nowhere but its path or address on the screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brivon::picture {

enum class ShowMode { Auto, Viewer, Terminal, None };

// The words --show takes, in help order, which is ShowMode's order.
inline constexpr const char* kShowWords[] = {"auto", "viewer", "terminal", "none"};

// "auto", "viewer", "terminal" or "none"; nullopt for any other word.
std::optional<ShowMode> parseShowMode(std::string_view word);

// The failure for a word parseShowMode() does not know:
// "无效的 --show 值: %s（可选 auto、viewer、terminal、none）".
std::string unknownShowModeMessage(std::string_view word);

// What the system is, for the auto rule below.
enum class System { Windows, MacOS, Other };

// The system this build is for.
System thisSystem();

// What `mode` comes to on this run: Viewer, Terminal or None (never Auto).
// On Windows, Terminal is Viewer as well.
// Auto draws in the terminal when standard output is one and no display can
// show a window: never on Windows; on macOS when SSH_CONNECTION is set;
// elsewhere when neither DISPLAY nor WAYLAND_DISPLAY is set (with X
// forwarding, DISPLAY set, the viewer is used). Otherwise Auto is Viewer.
// `environment` gives a variable's value (nullopt when unset; an empty
// value counts as unset).
ShowMode resolveShowMode(ShowMode mode, bool stdoutIsTerminal, System system,
                         const std::function<std::optional<std::string>(const char*)>& environment);

}  // namespace brivon::picture
