/*
 * Checks the --show words and the rule that settles a mode. The rule's cases sit in a table, and
 * each supplies its own system and variables, so results do not depend on the machine running the
 * tests.
 */
#include "picture/show_mode.h"

#include <gtest/gtest.h>

#include <map>

namespace brivon::picture {
namespace {

TEST(ShowMode, WordsAndTheirModes) {
  EXPECT_EQ(parseShowMode("auto"), ShowMode::Auto);
  EXPECT_EQ(parseShowMode("viewer"), ShowMode::Viewer);
  EXPECT_EQ(parseShowMode("terminal"), ShowMode::Terminal);
  EXPECT_EQ(parseShowMode("none"), ShowMode::None);
  // Near misses: matching is exact, so a different case, a prefix or a trailing space is refused,
  // and so is the empty word.
  for (const char* word : {"", "Auto", "term", "terminal ", "tty"}) {
    EXPECT_EQ(parseShowMode(word), std::nullopt) << word;
  }
  EXPECT_EQ(unknownShowModeMessage("tty"),
            "无效的 --show 值: tty（可选 auto、viewer、terminal、none）");
}

// Auto rows differ in system, variables or whether output is a terminal; the last rows give
// explicit modes, which pass through unchanged except Terminal on Windows.
TEST(ShowMode, AutoDrawsInTheTerminalOnlyWhereNoWindowCanBeShown) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    ShowMode mode;
    // Passed as stdoutIsTerminal; the "terminal asked for" row sets it false to show that an
    // explicit mode ignores it.
    bool terminal;
    System system;
    Env env;
    ShowMode expected;
  } cases[] = {
      {"ssh login on Linux",
       ShowMode::Auto,
       true,
       System::Other,
       {{"SSH_CONNECTION", "a b"}},
       ShowMode::Terminal},
      {"text console", ShowMode::Auto, true, System::Other, {}, ShowMode::Terminal},
      {"empty DISPLAY counts as unset",
       ShowMode::Auto,
       true,
       System::Other,
       {{"DISPLAY", ""}},
       ShowMode::Terminal},
      {"X forwarding",
       ShowMode::Auto,
       true,
       System::Other,
       {{"DISPLAY", "localhost:10.0"}, {"SSH_CONNECTION", "a b"}},
       ShowMode::Viewer},
      {"Wayland desktop",
       ShowMode::Auto,
       true,
       System::Other,
       {{"WAYLAND_DISPLAY", "wayland-0"}},
       ShowMode::Viewer},
      {"output not a terminal", ShowMode::Auto, false, System::Other, {}, ShowMode::Viewer},
      {"macOS desktop", ShowMode::Auto, true, System::MacOS, {}, ShowMode::Viewer},
      {"macOS over ssh",
       ShowMode::Auto,
       true,
       System::MacOS,
       {{"SSH_CONNECTION", "a b"}},
       ShowMode::Terminal},
      {"Windows",
       ShowMode::Auto,
       true,
       System::Windows,
       {{"SSH_CONNECTION", "a b"}},
       ShowMode::Viewer},
      {"Windows keeps the viewer for terminal",
       ShowMode::Terminal,
       true,
       System::Windows,
       {},
       ShowMode::Viewer},
      {"terminal asked for",
       ShowMode::Terminal,
       false,
       System::Other,
       {{"DISPLAY", ":0"}},
       ShowMode::Terminal},
      {"viewer asked for", ShowMode::Viewer, true, System::Other, {}, ShowMode::Viewer},
      {"none", ShowMode::None, true, System::Windows, {}, ShowMode::None},
  };
  for (const Case& c : cases) {
    const auto environment = [&c](const char* name) -> std::optional<std::string> {
      // A variable listed with an empty value is returned as an empty string, not nullopt, so the
      // empty DISPLAY row exercises the emptiness check in resolveShowMode().
      const auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    // The case name is printed on failure, since all rows share this one expectation.
    EXPECT_EQ(resolveShowMode(c.mode, c.terminal, c.system, environment), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace brivon::picture
