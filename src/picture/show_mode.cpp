/*
 * Reads the word given to --show and settles where pictures go. parseShowMode() and
 * unknownShowModeMessage() both work from kShowWords, so a new word reaches both;
 * resolveShowMode() then turns Auto into a definite mode from the values passed in, without asking
 * the platform itself.
 */
#include "picture/show_mode.h"

#include <cstddef>
#include <iterator>

#include "platform/platform.h"

namespace brivon::picture {

std::optional<ShowMode> parseShowMode(std::string_view word) {
  for (std::size_t i = 0; i < std::size(kShowWords); ++i) {
    // The index is the enum value, so "terminal" at index 2 becomes ShowMode::Terminal; reordering
    // either list alone breaks this.
    if (word == kShowWords[i]) return static_cast<ShowMode>(i);
  }
  return std::nullopt;
}

std::string unknownShowModeMessage(std::string_view word) {
  std::string message = "无效的 --show 值: " + std::string(word) + "（可选 ";
  for (std::size_t i = 0; i < std::size(kShowWords); ++i) {
    if (i > 0) message += "、";
    message += kShowWords[i];
  }
  return message + "）";
}

System thisSystem() {
  if (platform::kWindows) return System::Windows;
  if (platform::kMacOS) return System::MacOS;
  return System::Other;
}

ShowMode resolveShowMode(
    ShowMode mode, bool stdoutIsTerminal, System system,
    const std::function<std::optional<std::string>(const char*)>& environment) {
  // Windows keeps the viewer: there is no libchafa there.
  if (system == System::Windows && mode == ShowMode::Terminal) return ShowMode::Viewer;
  // An explicit mode returns before the terminal check, so Terminal holds even when output is
  // redirected.
  if (mode != ShowMode::Auto) return mode;
  if (!stdoutIsTerminal || system == System::Windows) return ShowMode::Viewer;
  const auto set = [&environment](const char* name) {
    const std::optional<std::string> value = environment(name);
    return value && !value->empty();
  };
  const bool noDisplay =
      system == System::MacOS ? set("SSH_CONNECTION") : !set("DISPLAY") && !set("WAYLAND_DISPLAY");
  return noDisplay ? ShowMode::Terminal : ShowMode::Viewer;
}

}  // namespace brivon::picture
